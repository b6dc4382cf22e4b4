/*
 * Builds the notice from its own template file and writes the reason into the text on its "Reason"
 * child. It returns false when the template doesn't load or that child or its text is absent, so
 * the caller can tell that the reason was not shown.
 */
#include "content/ui/FailureNotice.h"

#include "engine/core/AppPaths.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTemplates.h"

namespace content {

bool ShowFailureNotice(const std::string& reason) {
  // Registered on use: it must not depend on the interface's own start-up having gone well.
  engine::Resources::RegisterTemplateLoader("Host/FailureNotice", [](engine::SceneObject& root, std::string& problem) {
    return engine::UiTemplates::BuildFile(engine::AppPaths::Asset("ui/Host/FailureNotice.json"), root, &problem);
  });
  engine::SceneObject* original = engine::Resources::Load("Host/FailureNotice");
  if (!original) return false;
  engine::SceneObject* notice = engine::Instantiate(*original);
  // The name must match the child in FailureNotice.json; renaming it there makes this function
  // return false.
  engine::Transform* line = notice->transform().Find("Reason");
  engine::Text* text = line ? line->gameObject().GetComponent<engine::Text>() : nullptr;
  if (!text) return false;
  text->set_text(reason);
  return true;
}

}  // namespace content
