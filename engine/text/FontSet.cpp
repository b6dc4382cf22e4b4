/*
 * Picks the loaded face, and the bold or slant to synthesise, for a family, style and code point.
 * FamilyIndex turns a name into the index that Resolve and Primary take; both go through Family,
 * which opens a family's files by LoadFace on first use and keeps the result. Faces are only ever
 * appended, so an index handed out stays valid for the life of the set. Failed files and unknown
 * names are remembered too, so they are neither retried nor logged again.
 */
#include "engine/text/FontSet.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

FontCatalog FontCatalog::Installed() {
  const std::string inter = "/usr/share/fonts/opentype/inter/";
  const std::string spartan = "/usr/share/fonts/opentype/league-spartan/";
  const std::string dejavu = "/usr/share/fonts/truetype/dejavu/";
  FontCatalog catalog;
  // The name is what FamilyIndex matches, and being first makes this the family for unknown names.
  // An empty path, as in the entries below, marks a cut the family does not have.
  catalog.families.push_back({"text", inter + "Inter-Regular.otf", inter + "Inter-Bold.otf", inter + "Inter-Italic.otf",
                              inter + "Inter-BoldItalic.otf"});
  // The display face is bold by nature; its bold is the heavier cut, and it has no italics.
  catalog.families.push_back(
      {"display", spartan + "LeagueSpartan-Bold.otf", spartan + "LeagueSpartan-Black.otf", "", ""});
  catalog.fallbacks.push_back({"fallback", dejavu + "DejaVuSans.ttf", dejavu + "DejaVuSans-Bold.ttf",
                               dejavu + "DejaVuSans-Oblique.ttf", dejavu + "DejaVuSans-BoldOblique.ttf"});
  // Chinese text: the Simplified Chinese face of the collection. It is large, so it is opened only
  // when a glyph the faces above lack is first shown, which English or German text never asks for.
  const std::string noto = "/usr/share/fonts/opentype/noto/";
  constexpr int kSimplifiedChinese = 2;
  // Last in the list, since Resolve tries fallbacks in order and stops at the first hit. Reaching
  // it opens both the regular and the bold file.
  catalog.fallbacks.push_back(
      {"cjk", noto + "NotoSansCJK-Regular.ttc", noto + "NotoSansCJK-Bold.ttc", "", "", kSimplifiedChinese});
  return catalog;
}

// The resolved lists are sized from catalog_, which therefore has to be declared before them.
// Their sizes then stay fixed, matching the catalog index for index.
FontSet::FontSet(FontCatalog catalog)
    : catalog_(std::move(catalog)), families_(catalog_.families.size()), fallbacks_(catalog_.fallbacks.size()) {}

int FontSet::FamilyIndex(const std::string& name) {
  for (size_t i = 0; i < catalog_.families.size(); ++i) {
    if (catalog_.families[i].name == name) return static_cast<int>(i);
  }
  if (!Contains(unknownFamilies_, name)) {
    unknownFamilies_.push_back(name);
    Log::Warning("ui", "font family \"" + name + "\" unknown; using the default family");
  }
  // With no families at all, -1 makes Resolve and Primary go straight to the fallbacks.
  return catalog_.families.empty() ? -1 : 0;
}

// Returns the index of an already open face when file and collection index both match, so families
// naming the same file share one face.
uint16_t FontSet::LoadFace(const std::string& path, int collectionIndex) {
  if (path.empty()) return kNoFace;
  std::string name = path + "#" + std::to_string(collectionIndex);
  for (size_t i = 0; i < faceNames_.size(); ++i) {
    if (faceNames_[i] == name) return static_cast<uint16_t>(i);
  }
  if (Contains(missingNames_, name)) return kNoFace;
  auto face = FontFace::Load(path, collectionIndex);
  // Indices stop at 0xFFFE, which keeps kNoFace from ever naming a real face.
  if (!face || faces_.size() >= kNoFace) {
    missingNames_.push_back(name);
    Log::Error("ui", "font file missing or unreadable: " + path + "; using the fallback face");
    return kNoFace;
  }
  faces_.push_back(std::move(face));
  // Pushed in step with faces_, because the search above uses a name's position as the face index.
  faceNames_.push_back(name);
  return static_cast<uint16_t>(faces_.size() - 1);
}

FontSet::ResolvedFamily& FontSet::Family(std::vector<ResolvedFamily>& resolved,
                                         const std::vector<FontFamilyFiles>& files, size_t i) {
  ResolvedFamily& family = resolved[i];
  if (family.loaded) return family;
  // Set before loading, so a family whose files all fail is not tried again.
  family.loaded = true;
  const FontFamilyFiles& f = files[i];
  // All four cuts are opened whichever style was asked for, as each style may borrow from the
  // others.
  uint16_t regular = LoadFace(f.regular, f.collectionIndex), bold = LoadFace(f.bold, f.collectionIndex),
           italic = LoadFace(f.italic, f.collectionIndex), boldItalic = LoadFace(f.boldItalic, f.collectionIndex);
  // Each style takes its own cut where the family has it, else the nearest cut with what is
  // missing synthesised; a family missing its regular cut still shows text in another.
  auto first = [](std::initializer_list<FaceChoice> choices) {
    for (const FaceChoice& c : choices) {
      if (c.face != kNoFace) return c;
    }
    return FaceChoice{kNoFace, false, false};
  };
  // Nothing is synthesised here: a heavier or slanted cut standing in for regular is shown as it
  // is.
  family.styles[StyleIndex(false, false)] = first({{regular}, {bold}, {italic}, {boldItalic}});
  // An emboldened regular comes before the bold italic cut, since it keeps the letters upright.
  family.styles[StyleIndex(true, false)] =
      first({{bold}, {regular, true, false}, {boldItalic, false, false}, {italic, true, false}});
  family.styles[StyleIndex(false, true)] = first({{italic}, {regular, false, true}, {boldItalic}, {bold, false, true}});
  // For "display", which has no italics, this gives the bold cut slanted.
  family.styles[StyleIndex(true, true)] =
      first({{boldItalic}, {bold, false, true}, {italic, true, false}, {regular, true, true}});
  return family;
}

// Coverage decides here, so neighbouring characters of one text can come from different faces. A
// fallback brings its own synthesis flags for the same style.
FaceChoice FontSet::Resolve(int family, bool bold, bool italic, char32_t codePoint) {
  int style = StyleIndex(bold, italic);
  FaceChoice own{kNoFace, false, false};
  if (family >= 0 && static_cast<size_t>(family) < families_.size()) {
    own = Family(families_, catalog_.families, static_cast<size_t>(family)).styles[style];
  }
  if (own.face != kNoFace && faces_[own.face]->HasGlyph(codePoint)) return own;
  for (size_t i = 0; i < fallbacks_.size(); ++i) {
    FaceChoice fallback = Family(fallbacks_, catalog_.fallbacks, i).styles[style];
    if (fallback.face != kNoFace && faces_[fallback.face]->HasGlyph(codePoint)) return fallback;
  }
  // Callers must check for kNoFace before using face(), which indexes without a bounds check.
  return {kNoFace, false, false};
}

// Unlike Resolve this ignores coverage, so the metrics do not change with the characters shown,
// and fallbacks are opened only when the family has no face.
FaceChoice FontSet::Primary(int family, bool bold, bool italic) {
  int style = StyleIndex(bold, italic);
  FaceChoice own{kNoFace, false, false};
  if (family >= 0 && static_cast<size_t>(family) < families_.size()) {
    own = Family(families_, catalog_.families, static_cast<size_t>(family)).styles[style];
  }
  if (own.face != kNoFace) return own;
  for (size_t i = 0; i < fallbacks_.size(); ++i) {
    FaceChoice fallback = Family(fallbacks_, catalog_.fallbacks, i).styles[style];
    if (fallback.face != kNoFace) return fallback;
  }
  return {kNoFace, false, false};
}

}  // namespace engine
