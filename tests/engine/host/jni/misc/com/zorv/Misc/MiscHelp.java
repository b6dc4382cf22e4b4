package com.zorv.Misc;

import hosttest.Recorder;
import java.util.Arrays;

// Stand-in for the host's vibration class.
public final class MiscHelp {
  private MiscHelp() {}

  public static void Vibrator(long milliseconds) {
    Recorder.record("MiscHelp.Vibrator(" + milliseconds + ")");
  }

  public static void ContinueVibrator(long[] pattern, int loop) {
    Recorder.record("MiscHelp.ContinueVibrator(" + Arrays.toString(pattern) + "," + loop + ")");
  }

  public static void CancelVibrator() {
    Recorder.record("MiscHelp.CancelVibrator()");
  }
}
