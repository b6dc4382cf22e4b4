#pragma once
// The font families text can ask for and the fallback chain behind them, loaded on first use.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/FontFace.h"

namespace engine {

// A family's files by style; an empty or missing file is synthesised from the family's others.
struct FontFamilyFiles {
  std::string name;
  std::string regular, bold, italic, boldItalic;
  int collectionIndex = 0;  // the face in each file when the files are collections (.ttc), >= 0
};

struct FontCatalog {
  std::vector<FontFamilyFiles> families;   // the first is used for an unknown family name
  std::vector<FontFamilyFiles> fallbacks;  // tried in order for a glyph the family lacks
  // The faces this game ships with, at their Debian install paths.
  static FontCatalog Installed();
};

// A loaded face and what must be synthesised to give the style asked for.
struct FaceChoice {
  uint16_t face = 0;  // index into FontSet::face()
  bool emboldened = false;
  bool slanted = false;
};

class FontSet {
 public:
  static constexpr uint16_t kNoFace = 0xFFFF;

  explicit FontSet(FontCatalog catalog);

  // The family's index by name, the first family for an unknown name (logged once), -1 with no families.
  int FamilyIndex(const std::string& name);
  // The face that shows `codePoint` in the family and style: the family's own, else the first
  // fallback that has it. A code point no face has gets face == kNoFace.
  FaceChoice Resolve(int family, bool bold, bool italic, char32_t codePoint);
  // The family's own face for metrics (the first fallback when the family has none); kNoFace when no font loaded.
  FaceChoice Primary(int family, bool bold, bool italic);

  FontFace& face(uint16_t index) { return *faces_[index]; }
  // The faces opened so far, in the order they were first needed.
  size_t loadedFaces() const { return faces_.size(); }

 private:
  // One family's four styles resolved to loaded faces, each with what it synthesises.
  struct ResolvedFamily {
    FaceChoice styles[4];
    bool loaded = false;
  };

  ResolvedFamily& Family(std::vector<ResolvedFamily>& resolved, const std::vector<FontFamilyFiles>& files, size_t i);
  uint16_t LoadFace(const std::string& path, int collectionIndex);
  static int StyleIndex(bool bold, bool italic) { return (bold ? 1 : 0) + (italic ? 2 : 0); }

  FontCatalog catalog_;
  std::vector<std::unique_ptr<FontFace>> faces_;
  // A face is named by its file and its index in the file: "path#index".
  std::vector<std::string> faceNames_;
  std::vector<std::string> missingNames_;
  std::vector<std::string> unknownFamilies_;
  std::vector<ResolvedFamily> families_;
  std::vector<ResolvedFamily> fallbacks_;
};

}  // namespace engine
