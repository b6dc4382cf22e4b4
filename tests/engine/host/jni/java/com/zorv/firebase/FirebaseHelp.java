package com.zorv.firebase;

import android.os.Bundle;
import hosttest.Recorder;

// Stand-in for the host's analytics class.
public final class FirebaseHelp {
  private FirebaseHelp() {}

  public static void init() {
    Recorder.record("FirebaseHelp.init()");
  }

  public static void logEvent(String name, Bundle parameters) {
    Recorder.record("FirebaseHelp.logEvent(" + name + "," + parameters + ")");
  }
}
