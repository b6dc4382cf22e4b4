/*
 * Feeds argument lists to the payload readers and compares a short text of each result, together
 * with what was logged. A table of named readers brings the different payload types to the same
 * string form, so a single loop can run the cases for all of them.
 */
#include "game/app/MsgPayloads.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

using game::MsgArgs;
using game::MsgType;

namespace {

// Each message's payload, read as the receiver reads it and written down ("-" when it gives nothing).
struct Reader {
  const char* name;
  std::function<std::string(const MsgArgs&)> read;
};

std::string Shown(bool b) { return b ? "true" : "false"; }

const Reader kReaders[] = {
    {"cover",
     [](const MsgArgs& a) {
       auto p = game::CoverPayload::Read(MsgType::TableState, a);
       return p ? Shown(p->hide) + " " + Shown(p->byTable) : "-";
     }},
    {"gold",
     [](const MsgArgs& a) {
       auto p = game::GoldChangePayload::Read(a);
       // Only x is shown, cut to an int, so Vector3(5, 6, 0) reads as "true from 5".
       return p ? Shown(p->effect) + (p->from ? " from " + std::to_string(static_cast<int>(p->from->x)) : "") : "-";
     }},
    {"skin",
     [](const MsgArgs& a) {
       auto p = game::UpdateSkinPayload::Read(a);
       // A payload without an id is still valid and shows as "stored"; "-" is kept for a payload
       // that could not be read.
       return p ? (p->resID ? std::to_string(*p->resID) : "stored") : "-";
     }},
    {"members",
     [](const MsgArgs& a) {
       auto p = game::UpdateMemberPayload::Read(a);
       return p ? std::to_string(p->count) : "-";
     }},
    {"buff",
     [](const MsgArgs& a) {
       auto p = game::UseBuffPayload::Read(a);
       return p ? p->name : "-";
     }},
};

std::string Read(const char* reader, const MsgArgs& args) {
  for (const Reader& r : kReaders) {
    if (std::string(r.name) == reader) return r.read(args);
  }
  // A mistyped reader name in a case fails the test here; the empty string only gives the function
  // something to return.
  ADD_FAILURE() << reader;
  return {};
}

// What senders pass is read as they meant it; what they get wrong reads as nothing, never a throw,
// and the log names the message. An optional value left out is not an error.
TEST(MsgPayloads, EachMessageReadsItsValuesAndLogsAWrongOne) {
  // Entries must hold the exact type: 10 reads as a member count, while int64_t{10} is refused and
  // not converted. Text may be a std::string or a literal. A wrong first entry loses the whole
  // payload, but a wrong optional one loses only itself, so {true, 5} still reads "true" for gold.
  // For cover, a third entry turns byTable off without any log.
  struct Case {
    const char* reader;
    MsgArgs args;
    std::string read;
    const char* logged;  // nullptr: nothing logged
  } cases[] = {
      {"cover", {true}, "true false", nullptr},
      {"cover", {false, std::string("table")}, "false true", nullptr},
      {"cover", {false, "table"}, "false true", nullptr},
      {"cover", {false, std::string("shop")}, "false false", nullptr},
      {"cover", {false, "table", 1}, "false false", nullptr},
      {"cover", {false, 7}, "false false", "TableState: entry 1 is not text"},
      {"cover", {1}, "-", "TableState: entry 0 is not a bool"},
      {"cover", {}, "-", "TableState needs a bool at entry 0"},
      {"gold", {true, engine::Vector3(5, 6, 0)}, "true from 5", nullptr},
      {"gold", {false}, "false", nullptr},
      {"gold", {true, 5}, "true", "GoldChange: entry 1 is not a Vector3"},
      {"gold", {std::string("yes")}, "-", "GoldChange: entry 0 is not a bool"},
      {"skin", {}, "stored", nullptr},
      {"skin", {4}, "4", nullptr},
      {"skin", {4.0f}, "-", "UpdateSkin: entry 0 is not an int resource id"},
      {"members", {10}, "10", nullptr},
      {"members", {}, "-", "UpdateMember needs an int member count at entry 0"},
      {"members", {int64_t{10}}, "-", "UpdateMember: entry 0 is not an int member count"},
      {"buff", {std::string("speed")}, "speed", nullptr},
      {"buff", {"magnetic"}, "magnetic", nullptr},
      {"buff", {}, "-", "UseBuff needs text at entry 0"},
      {"buff", {3}, "-", "UseBuff: entry 0 is not text"},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case keeps the log lines of one case out of the counts of the next.
    engine::LogCapture log;
    EXPECT_EQ(Read(c.reader, c.args), c.read) << c.reader << " " << c.read;
    if (c.logged) {
      EXPECT_EQ(log.Count(c.logged), 1u) << c.logged;
    } else {
      EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 0u) << c.reader << " " << c.read;
    }
  }
}

}  // namespace
