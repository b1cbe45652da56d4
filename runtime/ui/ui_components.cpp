/*
 * Fills the given registry with a name for each engine component type, in a single pass that keeps
 * no state of its own.
 */
#include "runtime/ui/ui_components.h"

#include "platform/color_grading.h"
#include "platform/engine/audio.h"
#include "platform/engine/physics2d.h"
#include "platform/engine/render.h"
#include "platform/engine/ui.h"

namespace runtime {

void RegisterUiComponents(ComponentRegistry& registry) {
    // Scenes refer to a type by this string, so changing one cuts off the scenes that use it.
    registry.Add<Canvas>("Canvas");
    registry.Add<GraphicRaycaster>("GraphicRaycaster");
    // Graphic is a component in its own right as well as the base whose description Text, Image
    // and RawImage inherit.
    registry.Add<Graphic>("Graphic");
    registry.Add<Text>("Text");
    registry.Add<Image>("Image");
    registry.Add<RawImage>("RawImage");
    registry.Add<Selectable>("Selectable");
    registry.Add<Button>("Button");
    registry.Add<ToggleGroup>("ToggleGroup");
    registry.Add<Toggle>("Toggle");
    registry.Add<Slider>("Slider");
    registry.Add<InputField>("InputField");
    registry.Add<EventTrigger>("EventTrigger");
    registry.Add<Animator>("Animator");

    registry.Add<AudioSource>("AudioSource");
    registry.Add<AudioListener>("AudioListener");

    registry.Add<Camera>("Camera");
    registry.Add<Renderer>("Renderer");
    registry.Add<MeshRenderer>("MeshRenderer");
    registry.Add<MeshFilter>("MeshFilter");
    registry.Add<TextMesh>("TextMesh");
    registry.Add<Light>("Light");
    registry.Add<Sky>("Sky");
    registry.Add<BlobShadow>("BlobShadow");
    registry.Add<ColorGrading>("ColorGrading");

    // As with Graphic, the base is registered beside the box and circle that inherit its fields.
    registry.Add<Collider2D>("Collider2D");
    registry.Add<BoxCollider2D>("BoxCollider2D");
    registry.Add<CircleCollider2D>("CircleCollider2D");
}

}  // namespace runtime
