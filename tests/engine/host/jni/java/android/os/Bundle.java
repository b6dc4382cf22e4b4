package android.os;

import java.util.LinkedHashMap;
import java.util.Map;

// Stand-in for the platform's parameter bundle: values by key, in the order they were put.
public final class Bundle {
  private final Map<String, Object> values = new LinkedHashMap<>();

  public void putInt(String key, int value) {
    values.put(key, value);
  }

  public void putString(String key, String value) {
    values.put(key, value);
  }

  public void putFloat(String key, float value) {
    values.put(key, value);
  }

  @Override
  public String toString() {
    return values.toString();
  }
}
