/*
 * Finds a car's controller for the garage components and writes spring heights and camber to it.
 * Callers get the controller from CarController, handle nullptr, and pass the car on to
 * SetRideHeight or SetCamber, with a value that SetSliderQuietly can clamp first.
 */
#include "garage/axle_tuning.h"

#include <string>

#include "garage/list_entry.h"

namespace garage {

VehicleController* CarController(const Menumanager* menu, int car, std::string_view owner) {
    if (menu == nullptr) {
        Debug::LogError(std::string(owner) + " has no garage menu to find car " + std::to_string(car) +
                        " in");
        return nullptr;
    }
    const auto* object = ListEntry(menu->Cars, car, "Menumanager.Cars", "car");
    if (object == nullptr || !*object) return nullptr;
    auto controller = (*object)->GetComponent<VehicleController>();
    // SetRideHeight indexes wheels 0 to 3 without a check of its own, so shorter wheel lists are
    // turned away here.
    if (!controller || controller->wheels.size() < 4) {
        Debug::LogError(std::string(owner) + ": car " + std::to_string(car) + " (\"" + (*object)->name +
                        "\") has no VehicleController with four wheels");
        return nullptr;
    }
    return controller.get();
}

float SetSliderQuietly(const Ref<Slider>& slider, float value) {
    if (!slider) return value;
    // A notifying set could run the very slider handler that led to this call a second time.
    slider->SetValueWithoutNotify(value);
    return slider->value();
}

void SetRideHeight(VehicleController& car, Axle axle, float height) {
    // For the rear axle first is 2, so the loop writes wheels 2 and 3.
    const size_t first = axle == Axle::Front ? 0 : 2;  // front-left, front-right; rear-left, rear-right
    for (size_t wheel = first; wheel < first + 2; ++wheel) {
        JointSpring spring = car.wheels[wheel].spring;
        spring.targetPosition = height;
        car.wheels[wheel].spring = spring;
    }
}

void SetCamber(VehicleController& car, Axle axle, float camber) {
    (axle == Axle::Front ? car.frontCamber : car.rearCamber) = camber;
    car.bodyAsleep = false;
}

}  // namespace garage
