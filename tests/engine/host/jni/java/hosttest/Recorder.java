package hosttest;

import java.util.ArrayList;
import java.util.List;

// What the game asked of the stand-in host classes, in order, for the test to read back.
public final class Recorder {
  private static final List<String> calls = new ArrayList<>();

  private Recorder() {}

  public static synchronized void record(String call) {
    calls.add(call);
  }

  public static synchronized String take() {
    String all = String.join("\n", calls);
    calls.clear();
    return all;
  }
}
