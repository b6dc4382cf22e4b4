#pragma once
// A config table kept as one JSON document: the device folder's copy wins over the one shipped with the game.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/json/JsonError.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonWriter.h"

namespace game {

// BaseArchive<> is the base of every table; BaseArchive<T> adds the loading and saving of table T.
// T provides `static std::string_view ClassName()` (its document's name) and `StoredFields`.
template <class T = void>
class BaseArchive;

template <>
class BaseArchive<void> {
 public:
  std::string id;    // not stored in the document
  std::string name;  // not stored in the document
  // The document the table was read from, for messages about its contents; not stored.
  std::string sourceFile;

  virtual ~BaseArchive() = default;
  virtual std::string Key() const { return id; }

  // Device documents live in {dataDirectory}/Config/Json, shipped ones in {assetsDirectory}/Config/Json.
  // Without a data directory nothing is read from or written to the device.
  static void UseFolders(std::filesystem::path dataDirectory, std::filesystem::path assetsDirectory);

 protected:
  BaseArchive() = default;
  BaseArchive(const BaseArchive&) = default;
  BaseArchive& operator=(const BaseArchive&) = default;

  // Where a table's document was read from. Unusable: documents exist but none could be read
  // (each logged); the table stays empty and nothing is written, so the player's file survives.
  enum class Source { Device, Shipped, Nowhere, Unusable };
  using Parse = std::function<bool(std::string_view text, engine::JsonError& error)>;

  static std::string DeviceFolder();
  static std::string DeviceFile(const std::string& file);
  static std::string ResourcePath(const std::string& file);
  static bool WriteDeviceFile(const std::string& file, const std::string& text);
  static std::string LoadTextFor(const std::string& file, bool autoWrite);
  // `placeholder` is what this game writes for a table that exists nowhere: a device document with
  // exactly that text gives way to a shipped one that appeared since. `from` names the file read.
  static Source LoadDocument(const std::string& file, bool autoWrite, const Parse& parse,
                             const std::string& placeholder, std::string& from);
};

template <class T>
class BaseArchive : public BaseArchive<> {
 public:
  // "{data}/Config/Json", created when missing; empty without a data directory.
  static std::string JsonPath() { return DeviceFolder(); }
  static std::string GetFilePath(const std::string& file) { return DeviceFile(file); }
  static std::string GetFileResoucesPath(const std::string& file) { return ResourcePath(file); }
  // Whether a shipped document is copied to the device folder when it is first read.
  static void SetAutoWriteSingle(bool value) { autoWriteIfNotExit = value; }

  // Replaces the device document; false (logged) when it cannot be written.
  static bool SaveText(const std::string& file, const std::string& txt) { return WriteDeviceFile(file, txt); }
  // The device document's text, else the shipped one's, else empty (logged).
  static std::string LoadText(const std::string& file) { return LoadTextFor(file, autoWriteIfNotExit); }

  // The table read from its document. When no document exists anywhere, an empty table is written to
  // the device folder and read from there from then on. A document that cannot be read is logged with
  // its file and position and the next source is tried; the unreadable file itself is left as it is.
  static T LoadArchiveJson(const std::string& file) {
    T table;
    const std::string placeholder = engine::JsonWriter::Write(T{});
    std::string from;
    Source source = LoadDocument(
        file, autoWriteIfNotExit,
        [&table](std::string_view text, engine::JsonError& error) {
          T read;
          if (!engine::JsonReader::Read(text, read, error)) return false;
          table = std::move(read);
          return true;
        },
        placeholder, from);
    if (source == Source::Nowhere) SaveArchiveJson(table, file);
    table.sourceFile = source == Source::Nowhere ? DeviceFile(file) : from;
    return table;
  }
  static T LoadArchiveJson() { return LoadArchiveJson(std::string(T::ClassName())); }

  // Writes the table's stored fields as compact JSON to the device document.
  static bool SaveArchiveJson(const T& object, const std::string& filename) {
    return SaveText(filename, engine::JsonWriter::Write(object));
  }
  bool Save2Json(const std::string& fname) const { return SaveArchiveJson(static_cast<const T&>(*this), fname); }
  bool Save2Json() const { return Save2Json(std::string(T::ClassName())); }

 private:
  static inline bool autoWriteIfNotExit = true;
};

}  // namespace game
