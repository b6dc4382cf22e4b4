package org.throng.host;

// The host app's way back into the game: an answer for a named scene object's method, sent from
// any thread; the game delivers it between frames on its main thread.
public final class HostAnswers {
  private HostAnswers() {}

  public static native void send(String objectName, String method, String text);
}
