package android.os;

// Stand-in for the platform's build information.
public final class Build {
  private Build() {}

  public static final class VERSION {
    private VERSION() {}

    public static int SDK_INT = 33;
  }
}
