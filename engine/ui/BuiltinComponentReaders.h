#pragma once
// The template readers of the toolkit's own components (canvas, image, text, layout, controls).

#include <functional>
#include <string>

#include "engine/ui/TemplateFields.h"

namespace engine {

void RegisterBuiltinComponentReaders(const std::function<void(std::string, ComponentReader)>& add);

}  // namespace engine
