package hosttest;

// The app's current screen, as the host app's activity offers it to the game.
public final class TestActivity {
  public void openQelGame() {
    Recorder.record("TestActivity.openQelGame()");
  }

  public void closeQelGame() {
    Recorder.record("TestActivity.closeQelGame()");
  }
}
