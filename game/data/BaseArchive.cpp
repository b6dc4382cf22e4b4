/*
 * Finds, reads and replaces the JSON documents behind the config tables. Paths are built from two
 * folders shared by all tables, so UseFolders has to run before the first load. A load tries the
 * device document first and the shipped one second, and may copy the shipped text to the device.
 * Parsing is left to a callback from the caller, which keeps this code independent of the table
 * type. The returned source tells the caller whether writing an empty table is allowed.
 */
#include "game/data/BaseArchive.h"

#include <fstream>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"

namespace game {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kCategory = "data";
// A table document larger than this is not a table: refuse it rather than read it all. bytes
constexpr std::uintmax_t kMaxDocumentBytes = 4u << 20;

struct Folders {
  fs::path data;
  fs::path assets;
};

// Created on first use, with both paths empty until UseFolders fills them; an empty path then
// stands for "no such folder" in the functions below.
Folders& Current() {
  static Folders folders;
  return folders;
}

fs::path ShippedFile(const std::string& file) {
  const fs::path& assets = Current().assets;
  return assets.empty() ? fs::path{} : assets / "Config" / "Json" / (file + ".json");
}

// The error_code overload reports a failed lookup as false instead of throwing. A directory with
// the right name does not count either.
bool Exists(const fs::path& path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

// The whole file, or nothing (logged) when it cannot be read or is too large to be a table.
std::optional<std::string> ReadWhole(const fs::path& path) {
  std::error_code ec;
  std::uintmax_t size = fs::file_size(path, ec);
  if (ec) {
    engine::Log::Error(kCategory, "cannot read config table " + path.string() + ": " + ec.message());
    return std::nullopt;
  }
  if (size > kMaxDocumentBytes) {
    engine::Log::Error(kCategory, "config table " + path.string() + " is " + std::to_string(size) +
                                      " bytes, too large to be a table; it is ignored");
    return std::nullopt;
  }
  // Binary mode keeps the bytes read equal to the size asked for; newline translation could
  // shorten the text and make the read fail.
  std::ifstream in(path, std::ios::binary);
  std::string text(static_cast<size_t>(size), '\0');
  if (!in.read(text.data(), static_cast<std::streamsize>(size))) {
    engine::Log::Error(kCategory, "cannot read config table " + path.string());
    return std::nullopt;
  }
  return text;
}

void LogNotFound(const std::string& resourcePath) {
  engine::Log::Error(kCategory, "在" + resourcePath + " 中没有找到配置表");
}

}  // namespace

void BaseArchive<>::UseFolders(fs::path dataDirectory, fs::path assetsDirectory) {
  Current() = {std::move(dataDirectory), std::move(assetsDirectory)};
}

// The folder is created on each call. A failure to create it is not reported here: the path is
// still returned, and a later write to it fails and is logged.
std::string BaseArchive<>::DeviceFolder() {
  const fs::path& data = Current().data;
  if (data.empty()) return {};
  fs::path folder = data / "Config" / "Json";
  std::error_code ec;
  fs::create_directories(folder, ec);
  return folder.string();
}

std::string BaseArchive<>::DeviceFile(const std::string& file) {
  std::string folder = DeviceFolder();
  return folder.empty() ? std::string{} : folder + "/" + file + ".json";
}

std::string BaseArchive<>::ResourcePath(const std::string& file) { return "Config/Json/" + file; }

bool BaseArchive<>::WriteDeviceFile(const std::string& file, const std::string& text) {
  const fs::path target = DeviceFile(file);
  if (target.empty()) {
    engine::Log::Error(kCategory, "cannot save config table " + file + ": no data directory was given");
    return false;
  }
  // Written beside the target and renamed over it, so a crash leaves the old document or the new one.
  fs::path temporary = target;
  // Appends to the file name, so "a.json" becomes "a.json.tmp" in the same folder and the rename
  // stays within one directory.
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing before the check brings out errors that buffering would hide, such as a full disk.
    // The block then closes the file before it is renamed, which some platforms require.
    out.flush();
    if (!out) {
      engine::Log::Error(kCategory, "cannot write config table " + temporary.string());
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temporary, target, ec);
  if (ec) {
    engine::Log::Error(kCategory, "cannot save config table " + target.string() + ": " + ec.message());
    // The message above is logged first because this call overwrites `ec`.
    fs::remove(temporary, ec);
    return false;
  }
  return true;
}

// An existing device file ends the search even when it cannot be read: the result is then empty
// and the shipped file is not tried. Failing to save the copy does not affect the text returned.
std::string BaseArchive<>::LoadTextFor(const std::string& file, bool autoWrite) {
  const fs::path device = DeviceFile(file);
  if (Exists(device)) return ReadWhole(device).value_or(std::string{});
  if (fs::path shipped = ShippedFile(file); Exists(shipped)) {
    std::optional<std::string> text = ReadWhole(shipped);
    if (text && autoWrite) WriteDeviceFile(file, *text);
    return text.value_or(std::string{});
  }
  LogNotFound(ResourcePath(file));
  return {};
}

// `from` is set before each parse, so after a failure it names the last file that was tried. A
// device document that is unreadable or does not parse falls through to the shipped one.
BaseArchive<>::Source BaseArchive<>::LoadDocument(const std::string& file, bool autoWrite, const Parse& parse,
                                                  const std::string& placeholder, std::string& from) {
  const fs::path device = DeviceFile(file);
  const fs::path shipped = ShippedFile(file);
  bool deviceExists = Exists(device);
  if (deviceExists) {
    std::optional<std::string> text = ReadWhole(device);
    // The empty table written when nothing existed must not hide the shipped one once it is back.
    if (text && *text == placeholder && Exists(shipped)) {
      engine::Log::Info(kCategory, "config table " + device.string() +
                                       " is the empty table written when nothing was shipped; " + shipped.string() +
                                       " is used instead");
      text.reset();
      // From here on the placeholder counts as absent, which lets the automatic copy below replace
      // it with the shipped text.
      deviceExists = false;
    }
    if (text) {
      engine::JsonError error;
      from = device.string();
      if (parse(*text, error)) return Source::Device;
      engine::Log::Error(kCategory, "config table " + device.string() + " is not valid (" + error.ToString() +
                                        "); the file is left as it is and not used");
    }
  }
  if (Exists(shipped)) {
    std::optional<std::string> text = ReadWhole(shipped);
    if (!text) return Source::Unusable;
    engine::JsonError error;
    from = shipped.string();
    if (parse(*text, error)) {
      // A device document that exists but was rejected is not overwritten, so the player can still
      // repair it.
      if (autoWrite && !deviceExists) WriteDeviceFile(file, *text);
      return Source::Shipped;
    }
    engine::Log::Error(kCategory, "shipped config table " + shipped.string() + " is not valid (" + error.ToString() +
                                      "); the table is empty");
    return Source::Unusable;
  }
  // Must come before the Nowhere result: the caller answers Nowhere by saving an empty table,
  // which would replace the rejected device document.
  if (deviceExists) {
    engine::Log::Error(kCategory, "no shipped config table " + ResourcePath(file) + " either; the table is empty");
    return Source::Unusable;
  }
  LogNotFound(ResourcePath(file));
  return Source::Nowhere;
}

}  // namespace game
