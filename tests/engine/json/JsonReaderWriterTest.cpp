/*
 * Reads JSON text into plain structs and writes them back, using two small types that list their
 * own fields. JsonReader and JsonWriter both go through StoredFields, which calls a visitor with a
 * name and a reference for each field. The reading tests cover tolerated input, members of the
 * wrong type and text that does not parse; the writing tests check the exact output and read it
 * back in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json/JsonReader.h"
#include "engine/json/JsonWriter.h"

using engine::JsonError;
using engine::JsonReader;
using engine::JsonWriter;

namespace {

struct Row {
  int id = 0;
  std::string text = "unset";
  // Self is deduced, so one list can serve a const object being written and a mutable one being
  // read. The order of the visits is the order of the members in the output.
  template <class Self, class Visitor>
  static void StoredFields(Self& self, Visitor& visit) {
    visit("id", self.id);
    visit("text", self.text);
  }
};

// Several defaults differ from zero or empty, so a test can tell a field that was left alone from
// one that was set to a zero value.
struct Table {
  int count = -1;
  float scale = 1.5f;
  double precise = 0;
  bool on = false;
  std::string name = "default";
  std::vector<Row> rows;
  template <class Self, class Visitor>
  static void StoredFields(Self& self, Visitor& visit) {
    visit("count", self.count);
    visit("scale", self.scale);
    visit("precise", self.precise);
    visit("on", self.on);
    visit("name", self.name);
    visit("rows", self.rows);
  }
};

TEST(JsonReader, FillsFieldsByNameIgnoresStrangersAndLeavesMissingOnesAlone) {
  Table t;
  JsonError error;
  ASSERT_TRUE(JsonReader::Read(
      R"({"rows": [{"id": 2, "extra": [1]}, {"text": "b", "id": 3.0}], "unknown": {"x": 1}, "count": 7, "on": true,
          "name": null, "scale": 2})",
      t, error))
      << error.ToString();
  EXPECT_EQ(t.count, 7);
  EXPECT_EQ(t.scale, 2.0f);
  EXPECT_TRUE(t.on);
  EXPECT_EQ(t.name, "default") << "null counts as missing";
  EXPECT_EQ(t.precise, 0.0);
  // The first row has no text and the second has its members in the other order. Matching goes by
  // name, and a row must not inherit values from the one before it.
  ASSERT_EQ(t.rows.size(), 2u);
  EXPECT_EQ(t.rows[0].id, 2);
  EXPECT_EQ(t.rows[0].text, "unset") << "each row starts from its own defaults";
  EXPECT_EQ(t.rows[1].id, 3) << "an integral number is an integer";
  EXPECT_EQ(t.rows[1].text, "b");
}

TEST(JsonReader, MemberOfTheWrongTypeIsAnErrorThatNamesIt) {
  struct Case {
    const char* text;
    const char* member;
  };
  // The path in the error leads to the faulty member, with array indexes from zero. 3000000000 is
  // a whole number but exceeds the int maximum of 2147483647. The last case has two faults, in
  // rows[0] and rows[2], and the first one is reported.
  for (const Case& c : {Case{R"({"count": "7"})", "count"}, Case{R"({"count": 1.5})", "count"},
                        Case{R"({"count": 3000000000})", "count"}, Case{R"({"on": 1})", "on"},
                        Case{R"({"rows": {"id": 1}})", "rows"}, Case{R"({"rows": [{"id": 1}, 5]})", "rows[1]"},
                        Case{R"({"rows": [{"id": 1}, {"id": 2, "text": 9}]})", "rows[1].text"},
                        Case{R"({"rows": [{"id": "x"}, {"id": 2}, {"text": 3}]})", "rows[0].id"}}) {
    Table t;
    JsonError error;
    EXPECT_FALSE(JsonReader::Read(c.text, t, error)) << c.text;
    EXPECT_EQ(error.member, c.member) << c.text;
    EXPECT_EQ(error.line, 0u);
    EXPECT_TRUE(error.ToString().starts_with(std::string(c.member) + ": ")) << error.ToString();
  }
}

TEST(JsonReader, TextThatIsNotAJsonObjectGivesThePositionAndReason) {
  struct Case {
    std::string text;
    size_t line, column;
  };
  // The length is given because the bytes contain zeros; without it the string would end at the
  // first one.
  const std::string binary("\x89PNG\r\n\x1a\n\0\0\xff", 11);
  // Lines and columns count from 1. In the first case the text ends after the 2, which is the 13th
  // character of its second line. For a number out of range the column is that of its last digit,
  // so 1e400 starting at column 11 gives 15. "[1, 2]" is valid JSON, but its top level is not an
  // object.
  for (const Case& c : {Case{"{\"count\": 1,\n \"rows\": [1,2", 2, 13}, Case{binary, 1, 1},
                        Case{"{\"name\": \"\xff\"}", 1, 11}, Case{"[1, 2]", 1, 1}, Case{"", 1, 1},
                        // A number too large for a double is the library's range error, not a syntax error.
                        Case{"{\"count\": 1,\n \"scale\": 1e400}", 2, 15}, Case{"{\"rows\": [-1e999]}", 1, 16}}) {
    Table t;
    JsonError error;
    EXPECT_FALSE(JsonReader::Read(c.text, t, error));
    EXPECT_EQ(error.line, c.line) << error.ToString();
    EXPECT_EQ(error.column, c.column) << error.ToString();
    EXPECT_FALSE(error.message.empty());
    EXPECT_EQ(error.message.find("last read"), std::string::npos) << "no echo of raw bytes: " << error.message;
  }
}

TEST(JsonWriter, WritesCompactlyInDeclarationOrderAndReadsBackTheSame) {
  Table t;
  t.count = 3;
  t.scale = 0.1f;
  t.precise = 0.125;
  t.on = true;
  t.name = "a \"quoted\" 名字";
  t.rows = {{1, "x"}, {2, ""}};
  const std::string text = JsonWriter::Write(t);
  // The float must be written as 0.1; widened to a double first, it would come out as
  // 0.10000000149011612.
  EXPECT_EQ(text, R"({"count":3,"scale":0.1,"precise":0.125,"on":true,"name":"a \"quoted\" 名字",)"
                  R"("rows":[{"id":1,"text":"x"},{"id":2,"text":""}]})");
  Table back;
  JsonError error;
  ASSERT_TRUE(JsonReader::Read(text, back, error)) << error.ToString();
  EXPECT_EQ(back.scale, 0.1f);
  EXPECT_EQ(back.name, t.name);
  ASSERT_EQ(back.rows.size(), 2u);
  EXPECT_EQ(back.rows[1].text, "");
  // A double with no fraction keeps its ".0", and an empty vector is written as [] rather than
  // left out.
  EXPECT_EQ(JsonWriter::Write(Table{}),
            R"({"count":-1,"scale":1.5,"precise":0.0,"on":false,"name":"default","rows":[]})");
}

TEST(JsonWriter, OutputIsValidJsonWhateverTheFieldsHold) {
  Table t;
  // The byte 0xff can't occur in UTF-8, so the writer has to put something else in its place. The
  // test leaves open what that is and checks only that the text before it survives.
  t.name = std::string("bad \xff bytes");
  t.scale = 1.0f / 0.0f;
  const std::string text = JsonWriter::Write(t);
  Table back;
  JsonError error;
  ASSERT_TRUE(JsonReader::Read(text, back, error)) << error.ToString() << " in " << text;
  EXPECT_EQ(back.scale, 1.5f) << "an infinity is written as null, which leaves the default";
  EXPECT_NE(back.name.find("bad "), std::string::npos);
}

}  // namespace
