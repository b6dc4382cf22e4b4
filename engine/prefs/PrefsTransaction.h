#pragma once
// One change of the preferences that a crash keeps whole or not at all: the sets made while it is
// open commit together when it is committed, and are undone when it ends without that.

#include "engine/prefs/Prefs.h"

namespace engine {

class PrefsTransaction {
 public:
  explicit PrefsTransaction(PrefsStore& store = Prefs::Store()) : store_(store) { store_.BeginGroup(); }
  ~PrefsTransaction() {
    if (open_) store_.EndGroup(false);
  }
  PrefsTransaction(const PrefsTransaction&) = delete;
  PrefsTransaction& operator=(const PrefsTransaction&) = delete;

  // True when every set of the change is stored (inside another transaction: may still be, when
  // that one commits). A second call is refused.
  [[nodiscard]] bool Commit() {
    if (!open_) return false;
    open_ = false;
    return store_.EndGroup(true);
  }

 private:
  PrefsStore& store_;
  bool open_ = true;
};

}  // namespace engine
