package com.zorv;

import hosttest.Recorder;
import org.throng.host.HostAnswers;

// Stand-in for the host's ad class: records each call and answers as an ad network would.
public final class plarionAD {
  private static String object = "";
  private static String method = "";

  private plarionAD() {}

  private static void answer(String text) {
    HostAnswers.send(object, method, text);
  }

  public static void init(String objectName, String callback, boolean debug) {
    object = objectName;
    method = callback;
    Recorder.record("plarionAD.init(" + objectName + "," + callback + "," + debug + ")");
  }

  public static void SetApplicationPause(String callback) {
    Recorder.record("plarionAD.SetApplicationPause(" + callback + ")");
  }

  public static void SetQelGameFunc(String callback) {
    Recorder.record("plarionAD.SetQelGameFunc(" + callback + ")");
  }

  public static void loadBannerAd(String id) {
    Recorder.record("plarionAD.loadBannerAd(" + id + ")");
  }

  public static void loadVideoAd(String id) {
    Recorder.record("plarionAD.loadVideoAd(" + id + ")");
    answer(id + "##0");
  }

  public static void loadInterstitialAd(String id) {
    Recorder.record("plarionAD.loadInterstitialAd(" + id + ")");
  }

  // A video's answers come from the ad network's own thread.
  public static void showVideoAd(String id) throws InterruptedException {
    Recorder.record("plarionAD.showVideoAd(" + id + ")");
    Thread network = new Thread(() -> {
      answer(id + "##5");
      answer(id + "##4");
    });
    network.start();
    network.join();
  }

  public static void showInterstitialAd(String id) {
    Recorder.record("plarionAD.showInterstitialAd(" + id + ")");
    answer(id + "##4##closed");
  }

  public static boolean isLoaded(String id) {
    Recorder.record("plarionAD.isLoaded(" + id + ")");
    return id.equals("8_270");
  }
}
