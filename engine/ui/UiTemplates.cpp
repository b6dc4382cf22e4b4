#include "engine/ui/UiTemplates.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/BuiltinComponentReaders.h"
#include "engine/ui/RectTransform.h"

namespace engine {

using Json = nlohmann::json;

namespace {

std::map<std::string, ComponentReader, std::less<>>& Readers() {
  static std::map<std::string, ComponentReader, std::less<>> readers;
  // Raised before the built-ins are registered, so a nested call to Readers would not start over.
  // They go in on first access, so a later RegisterComponent with the same name replaces a
  // built-in.
  static bool builtins = false;
  if (!builtins) {
    builtins = true;
    RegisterBuiltinComponentReaders(
        [](std::string name, ComponentReader reader) { readers[std::move(name)] = std::move(reader); });
  }
  return readers;
}

// A reference waiting for the finished tree. Its bind refers to the caller's handle, or to a list
// of handles, which must stay in place until Build has run the queue.
struct Deferred {
  std::string place;  // for the error
  std::string path;
  std::function<bool(SceneObject&)> bind;
};

struct BuildContext {
  std::string file;
  std::vector<std::string> errors;
  std::vector<Deferred> deferred;
  SceneObject* root = nullptr;
};

}  // namespace

// The state behind one TemplateFields. Its pointers borrow from Build's locals and the parsed
// document, so a reader must not keep the fields after it returns.
struct TemplateFields::Impl {
  BuildContext* context;
  std::string node;  // path of the node from the root, for errors
  std::string component;
  const Json* object;
  std::set<std::string, std::less<>> read;

  // Field "on" of a "Call" on node "Panel/Play" in main.json gives "main.json: Panel/Play:
  // Call.on".
  std::string Place(std::string_view field) const {
    // Appended piece by piece: GCC 12 misreads chains of temporaries here as overlapping copies.
    std::string place = context->file;
    place.append(": ").append(node.empty() ? std::string_view("(root)") : std::string_view(node));
    if (!component.empty()) place.append(": ").append(component);
    if (!field.empty()) place.append(".").append(field);
    return place;
  }
  // The member, or nullptr when absent; marks it as read.
  const Json* Get(std::string_view name) {
    read.emplace(name);
    auto it = object->find(name);
    // A JSON null counts as absent, so the caller's value stays as it was.
    if (it == object->end() || it->is_null()) return nullptr;
    return &*it;
  }
};

void TemplateFields::Fail(std::string_view field, std::string message) {
  impl_->context->errors.push_back(impl_->Place(field) + ": " + message);
}

void TemplateFields::Read(std::string_view name, float& value) {
  if (const Json* j = impl_->Get(name)) {
    if (j->is_number()) {
      value = j->get<float>();
    } else {
      Fail(name, "expected a number");
    }
  }
}

void TemplateFields::Read(std::string_view name, int& value) {
  if (const Json* j = impl_->Get(name)) {
    // What counts is how the number is written: 3 passes, while 3.0 was parsed as floating point
    // and is refused.
    if (j->is_number_integer()) {
      value = j->get<int>();
    } else {
      Fail(name, "expected an integer");
    }
  }
}

void TemplateFields::Read(std::string_view name, size_t& value) {
  if (const Json* j = impl_->Get(name)) {
    if (j->is_number_unsigned() || (j->is_number_integer() && j->get<int64_t>() >= 0)) {
      value = j->get<size_t>();
    } else {
      Fail(name, "expected a whole number >= 0");
    }
  }
}

void TemplateFields::Read(std::string_view name, bool& value) {
  if (const Json* j = impl_->Get(name)) {
    if (j->is_boolean()) {
      value = j->get<bool>();
    } else {
      Fail(name, "expected true or false");
    }
  }
}

void TemplateFields::Read(std::string_view name, std::string& value) {
  if (const Json* j = impl_->Get(name)) {
    if (j->is_string()) {
      value = j->get<std::string>();
    } else {
      Fail(name, "expected a string");
    }
  }
}

namespace {
// Needs exactly count numbers, so [1, 2, 3] fails for a Vector2. A failure may leave out partly
// written, so callers use it only after true.
bool Numbers(const Json& j, size_t count, float* out) {
  if (!j.is_array() || j.size() != count) return false;
  for (size_t i = 0; i < count; ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}
}  // namespace

void TemplateFields::Read(std::string_view name, Vector2& value) {
  if (const Json* j = impl_->Get(name)) {
    float v[2];
    if (Numbers(*j, 2, v)) {
      value = {v[0], v[1]};
    } else {
      Fail(name, "expected [x, y]");
    }
  }
}

void TemplateFields::Read(std::string_view name, Vector4& value) {
  if (const Json* j = impl_->Get(name)) {
    float v[4];
    if (Numbers(*j, 4, v)) {
      value = {v[0], v[1], v[2], v[3]};
    } else {
      Fail(name, "expected [x, y, z, w]");
    }
  }
}

void TemplateFields::Read(std::string_view name, Color& value) {
  if (const Json* j = impl_->Get(name)) {
    float v[4];
    if (j->is_string()) {
      if (!Color::TryParseHtml(j->get<std::string>().c_str(), value)) Fail(name, "expected a colour like \"#RRGGBB\"");
    } else if (Numbers(*j, 4, v)) {
      value = {v[0], v[1], v[2], v[3]};
    } else {
      Fail(name, "expected a colour like \"#RRGGBB\" or [r, g, b, a]");
    }
  }
}

void TemplateFields::Read(std::string_view name, std::shared_ptr<const Sprite>& value) {
  std::string path;
  const Json* j = impl_->Get(name);
  if (!j) return;
  if (!j->is_string()) {
    Fail(name, "expected a sprite's resource path");
    return;
  }
  path = j->get<std::string>();
  auto sprite = SpriteLibrary::Find(path);
  if (!sprite) {
    Fail(name, "no sprite '" + path + "'");
    return;
  }
  value = std::move(sprite);
}

void TemplateFields::Read(std::string_view name, std::vector<std::string>& values) {
  const Json* j = impl_->Get(name);
  if (!j) return;
  bool strings = j->is_array();
  // The whole list is checked before values is cleared, so one wrong item leaves the old contents;
  // an empty list passes and clears them.
  for (size_t i = 0; strings && i < j->size(); ++i) strings = (*j)[i].is_string();
  if (!strings) {
    Fail(name, "expected a list of strings");
    return;
  }
  values.clear();
  for (const Json& item : *j) values.push_back(item.get<std::string>());
}

void TemplateFields::Read(std::string_view name, std::vector<std::shared_ptr<const Sprite>>& values) {
  std::vector<std::string> paths;
  // Asked first because paths is empty for both an absent list and []: the absent one must leave
  // values alone, while [] empties it.
  if (!impl_->Get(name)) return;
  Read(name, paths);
  std::vector<std::shared_ptr<const Sprite>> sprites;
  for (const std::string& path : paths) {
    auto sprite = SpriteLibrary::Find(path);
    if (!sprite) {
      Fail(name, "no sprite '" + path + "'");
      return;
    }
    sprites.push_back(std::move(sprite));
  }
  values = std::move(sprites);
}

size_t TemplateFields::ListSize(std::string_view name) {
  const Json* j = impl_->Get(name);
  // A value of the wrong type also gives 0, with no error here; Each reports it when it reads the
  // same field.
  return j && j->is_array() ? j->size() : 0;
}

void TemplateFields::Each(std::string_view name,
                          const std::function<void(size_t index, TemplateFields& record)>& read) {
  const Json* j = impl_->Get(name);
  if (!j) return;
  if (!j->is_array()) {
    Fail(name, "expected a list of records");
    return;
  }
  for (size_t i = 0; i < j->size(); ++i) {
    std::string place = impl_->component;
    // The place grows with nesting: field "id" in the second record of "tabs" of a component "Bar"
    // is reported as Bar.tabs[1].id.
    place.append(".").append(name).append("[").append(std::to_string(i)).append("]");
    if (!(*j)[i].is_object()) {
      Fail(std::string(name) + "[" + std::to_string(i) + "]", "expected a record {...}");
      // A bad item is skipped but still uses up its index, so later records keep their own slots
      // in the caller's storage.
      continue;
    }
    Impl record{impl_->context, impl_->node, place, &(*j)[i], {}};
    TemplateFields fields(record);
    read(i, fields);
  }
}

bool TemplateFields::ReadChoice(std::string_view name, std::string& text) {
  const Json* j = impl_->Get(name);
  if (!j) return false;
  if (!j->is_string()) {
    Fail(name, "expected a name");
    return false;
  }
  text = j->get<std::string>();
  return true;
}

void TemplateFields::Defer(std::string_view name, std::function<bool(SceneObject& node)> bind) {
  const Json* j = impl_->Get(name);
  if (!j) return;
  if (!j->is_string()) {
    Fail(name, "expected a node path");
    return;
  }
  // The place is worked out now, because impl_ is gone by the time Build runs the queue.
  impl_->context->deferred.push_back({impl_->Place(name), j->get<std::string>(), std::move(bind)});
}

// An absent field returns false without an error, so ReferenceList leaves its handles as they
// were; [] returns true with count 0 and empties them.
bool TemplateFields::ListSize(std::string_view name, size_t& count) {
  const Json* j = impl_->Get(name);
  if (!j) return false;
  bool paths = j->is_array();
  for (size_t i = 0; paths && i < j->size(); ++i) paths = (*j)[i].is_string();
  if (!paths) {
    Fail(name, "expected a list of node paths");
    return false;
  }
  count = j->size();
  return true;
}

void TemplateFields::DeferAt(std::string_view name, size_t index, std::function<bool(SceneObject& node)> bind) {
  // Requires that ListSize returned true for this name and that index is below its count; presence
  // and type are not checked again.
  const Json& path = (*impl_->Get(name))[index];
  impl_->context->deferred.push_back(
      {impl_->Place(name) + "[" + std::to_string(index) + "]", path.get<std::string>(), std::move(bind)});
}

namespace {

// BuildNode looks up "rect", "components" and "children" in the JSON directly, which leaves no
// mark in read, so they must be listed here to be accepted.
const std::set<std::string, std::less<>> kNodeMembers = {"name", "active", "rect", "components", "children"};
const std::set<std::string, std::less<>> kRectMembers = {"anchorMin", "anchorMax", "pivot", "position", "size",
                                                         "offsetMin", "offsetMax", "scale", "rotation"};

// Must run after the fields were read, since a name asked for through Get is accepted too. A field
// that a reader asks for only under some condition is therefore reported when that condition
// fails.
void Unknown(TemplateFields::Impl& impl, const std::set<std::string, std::less<>>& known, const char* what) {
  for (auto it = impl.object->begin(); it != impl.object->end(); ++it) {
    if (!known.count(it.key()) && !impl.read.count(it.key())) {
      impl.context->errors.push_back(impl.Place(it.key()) + ": no such " + what + " field");
    }
  }
}

void ReadRect(BuildContext& context, const std::string& node, const Json& json, RectTransform& rt) {
  TemplateFields::Impl impl{&context, node, "rect", &json, {}};
  if (!json.is_object()) {
    context.errors.push_back(impl.Place("") + ": expected an object");
    return;
  }
  TemplateFields f(impl);
  // An absent field writes back the value the transform has at that moment, with the earlier
  // fields already applied, so the order of the calls below counts.
  auto vector = [&](const char* name, Vector2 current, void (RectTransform::*set)(Vector2)) {
    f.Read(name, current);
    (rt.*set)(current);
  };
  vector("anchorMin", rt.anchorMin(), &RectTransform::set_anchorMin);
  vector("anchorMax", rt.anchorMax(), &RectTransform::set_anchorMax);
  vector("pivot", rt.pivot(), &RectTransform::set_pivot);
  vector("position", rt.anchoredPosition(), &RectTransform::set_anchoredPosition);
  vector("size", rt.sizeDelta(), &RectTransform::set_sizeDelta);
  // Offsets after position and size: they are another way of saying both.
  vector("offsetMin", rt.offsetMin(), &RectTransform::set_offsetMin);
  vector("offsetMax", rt.offsetMax(), &RectTransform::set_offsetMax);
  vector("scale", rt.localScale(), &RectTransform::set_localScale);
  float rotation = rt.localRotation();
  f.Read("rotation", rotation);
  rt.set_localRotation(rotation);
  Unknown(impl, kRectMembers, "rect");
}

void BuildNode(BuildContext& context, const std::string& path, const Json& json, SceneObject& object) {
  if (!json.is_object()) {
    context.errors.push_back(context.file + ": " + (path.empty() ? "(root)" : path) + ": a node must be an object");
    return;
  }
  TemplateFields::Impl node{&context, path, "", &json, {}};
  TemplateFields nodeFields(node);
  bool active = true;
  nodeFields.Read("active", active);
  std::string name;
  // Read to check its type; the value goes unused, as a child was named when its parent created it
  // and the root keeps its own name.
  nodeFields.Read("name", name);
  RectTransform& rt = RectOf(object);
  // Looked up without Get, so a null here is reported as a wrong type instead of passing as
  // absent.
  if (auto it = json.find("rect"); it != json.end()) ReadRect(context, path, *it, rt);
  if (auto it = json.find("components"); it != json.end()) {
    if (!it->is_array()) {
      nodeFields.Fail("components", "expected a list");
    } else {
      for (const Json& c : *it) {
        std::string type =
            c.is_object() && c.contains("type") && c["type"].is_string() ? c["type"].get<std::string>() : "";
        TemplateFields::Impl impl{&context, path, type.empty() ? "components" : type, &c, {"type"}};
        if (!c.is_object() || type.empty()) {
          context.errors.push_back(impl.Place("type") + ": a component needs a \"type\"");
          continue;
        }
        auto reader = Readers().find(type);
        if (reader == Readers().end()) {
          context.errors.push_back(impl.Place("type") + ": no component type '" + type + "'");
          continue;
        }
        TemplateFields fields(impl);
        reader->second(object, fields);
        Unknown(impl, {"type"}, "component");
      }
    }
  }
  if (auto it = json.find("children"); it != json.end()) {
    if (!it->is_array()) {
      nodeFields.Fail("children", "expected a list");
    } else {
      for (const Json& c : *it) {
        std::string childName =
            c.is_object() && c.contains("name") && c["name"].is_string() ? c["name"].get<std::string>() : "";
        if (childName.empty()) {
          context.errors.push_back(context.file + ": " + (path.empty() ? "(root)" : path) +
                                   ": a child without a \"name\"");
          continue;
        }
        SceneObject* child = SceneObject::Create(childName, &object.transform());
        // Under the root, "Panel" has the path "Panel" and its child "Button" has "Panel/Button",
        // the form in which references name nodes.
        BuildNode(context, path.empty() ? childName : path + "/" + childName, c, *child);
      }
    }
  }
  Unknown(node, kNodeMembers, "node");
  // Done last, so the readers and children above work on an object this node has not yet switched
  // off.
  if (!active) object.SetActive(false);
}

}  // namespace

void UiTemplates::RegisterComponent(std::string typeName, ComponentReader reader) {
  Readers()[std::move(typeName)] = std::move(reader);
}

bool UiTemplates::HasComponent(std::string_view typeName) { return Readers().count(typeName) > 0; }

bool UiTemplates::Build(std::string_view text, std::string_view fileName, SceneObject& root, std::string* firstError) {
  BuildContext context;
  context.file = std::string(fileName);
  context.root = &root;
  Json json;
  bool parsed = false;
  try {
    json = Json::parse(text);
    parsed = true;
  } catch (const Json::exception& e) {
    context.errors.push_back(context.file + ": not JSON: " + e.what());
  }
  if (!parsed) {
  } else {
    BuildNode(context, "", json, root);
    for (Deferred& d : context.deferred) {
      Transform* target = d.path.empty() ? &root.transform() : root.transform().Find(d.path);
      if (!target) {
        context.errors.push_back(d.place + ": no node '" + d.path + "' in the template");
      } else if (!d.bind(target->gameObject())) {
        context.errors.push_back(d.place + ": node '" + d.path + "' lacks the component this field needs");
      }
    }
  }
  for (const std::string& e : context.errors) Log::Error("ui", e);
  if (firstError && !context.errors.empty()) *firstError = context.errors.front();
  return context.errors.empty();
}

bool UiTemplates::BuildFile(const std::filesystem::path& file, SceneObject& root, std::string* firstError) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("ui", file.string() + ": cannot be read");
    if (firstError) *firstError = file.string() + ": cannot be read";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return Build(text.str(), file.string(), root, firstError);
}

int UiTemplates::RegisterFolder(const std::filesystem::path& folder, std::string_view resourcePrefix) {
  std::error_code error;
  int count = 0;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (!it->is_regular_file() || it->path().extension() != ".json") continue;
    std::filesystem::path relative = std::filesystem::relative(it->path(), folder, error);
    if (error) break;
    std::string path = std::string(resourcePrefix) + relative.replace_extension().generic_string();
    std::filesystem::path file = it->path();
    Resources::RegisterTemplateLoader(
        path, [file](SceneObject& root, std::string& problem) { return BuildFile(file, root, &problem); });
    ++count;
  }
  return count;
}

}  // namespace engine
