#pragma once
// A carrier brought from a garage built in code into a driving scene that a test builds,
// as the garage menu hands it over: the carrier kept, only the chosen car active. The car
// has assists no manager writes, so "left as the car has it" shows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "carried_car.h"
#include "flow/saved_record.h"

namespace flow_test {

inline constexpr Assists kCarsOwnAssists{false, 0.61f, true, 0.62f, 0.63f, false, 0.64f, 0.65f, false, 0.66f};

class FreeDriveTest : public ::testing::Test {
protected:
    using Builder = testing_support::CodeScenes::Builder;
    static constexpr const char* kDrivingScene = "Driving";
    const Vector3 kGaragePosition{0.0f, 0.3f, 0.0f};

    // `driving` builds the scene the car is carried into.
    void SetUpScenes(Builder driving) {
        RegisterFlowComponents(ComponentRegistry::Instance());
        storage.Install();
        scenes->Add("Garage", [this] { return BuildGarage(); });
        scenes->Add(kDrivingScene, std::move(driving));
        engine.SetSceneSource(scenes);
    }

    void DriveFromGarage(int mode, int level = 0) {
        Prefs::SetInt(saved_record::kGameMode, mode);
        Prefs::SetInt(saved_record::kLevel, level);
        ASSERT_FALSE(engine.LoadSceneNow("Garage"));
        Frame();
        Object::DontDestroyOnLoad(carrier);
        ASSERT_FALSE(engine.LoadSceneNow(kDrivingScene));
    }
    // Back to the garage without the carrier, so the next case starts afresh.
    void Leave() {
        Object::Destroy(carrier);
        Frame();
    }
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) engine.Frame(1.0 / 60.0);
    }
    bool CarAt(const GameObject& point) const {
        return (car->transform().position() - point.transform().position()).magnitude() < 1e-4f &&
               Quaternion::Angle(car->transform().rotation(), point.transform().rotation()) < 0.05f;
    }

    runtime::Engine engine;
    TempFolder folder;
    runtime::Storage storage{folder.path()};
    std::shared_ptr<testing_support::CodeScenes> scenes = std::make_shared<testing_support::CodeScenes>();

    Ref<GameObject> carrier, parkingColliders;
    Ref<VehicleController> car;
    Ref<Rigidbody> body;

private:
    std::vector<std::shared_ptr<GameObject>> BuildGarage() {
        CarriedCar built = BuildCarrier(kGaragePosition, kCarsOwnAssists);
        carrier = built.carrier->self();
        car = built.car;
        body = built.body;
        parkingColliders = built.parkingColliders;
        return {built.carrier};
    }
};

}  // namespace flow_test
