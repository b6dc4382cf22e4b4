package hosttest;

// A failure that cannot even describe itself: its toString throws in turn.
public final class Unspeakable {
  static final class Mute extends RuntimeException {
    @Override
    public String toString() {
      throw new IllegalStateException("no words");
    }
  }

  public static void fail() {
    throw new Mute();
  }
}
