// The shipped garage's tuning shop through the torvel command: what a fresh record's first
// refresh puts on the cars, camber and height through their sliders, an owned item equipped
// for free, and an earlier save carried over when the garage opens.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/torvel_process.h"

namespace garage_test {
namespace {


// One run of the shipped garage: the name labels a failure, and the script holds the commands in
// the order they are carried out.
struct Session {
    const char* name;
    // A raw string, so the quotes inside need no escaping, but the first closing parenthesis
    // followed by a quote would end it. The saved keys are written out literally rather than
    // through saved_record, so a renamed key fails here.
    const char* script;
};

// The first session moves sliders past their ends: rear camber 12 becomes 10 and rear height 5
// becomes 0.9. Closing the suspension menu unbought returns the front to 0.47, so the height is
// set again before buying. The coins are set to exactly the price, so the purchase leaves 0, and
// paint 3, marked as owned, must then be equipped with no coins at all. The second session writes
// its old keys before loading the garage, because the first refresh converts them: flag 2 with
// paint 4 makes 4 equipped and owned, while default paint 0 stays owned.
const Session kSessions[] = {
    {"a fresh record's defaults, camber and height on their sliders, an owned paint equipped for free", R"(
prefs set int sporti 3
load Garage
frames 1
expect log "Suspen Check car: 0"
expect log "Camber Checked"
expect prefs int CurrentColorTexture_ID0 == {SportiManager.DefaultMaterialIds[0]}
expect /Cars/Car0/Shell/Body#MeshRenderer.materials[0] == {SportiManager.ColorAndTexture_Material[0]}
expect prefs int Rims_ID0 == 0
expect active /Cars/Car0/Shell/Wheels/WheelFL/Rim0 true
expect active /Cars/Car0/Shell/Wheels/WheelFL/Rim1 false
expect /Cars/Car0/Shell/Wheels/WheelFL/Rim0#MeshRenderer.materials[0] == {SportiManager.RimsColorMaterial[7]}
expect prefs int Spoiler_ID0 == 0
expect active /Cars/Car0/Spoilers/Spoiler0 true
expect active /Cars/Car0/Spoilers/Spoiler1 false
expect /Cars/Car0#VehicleController.wheels[0].spring.targetPosition == 0.47
expect /Cars/Car0#VehicleController.wheels[3].spring.targetPosition == 0.47
expect /Cars/Car0#VehicleController.frontCamber == 1
expect /Cars/Car0#VehicleController.rearCamber == 1
expect SetPelak.IsDefult == true
expect active /Cars/Car0/Shell/Plates/Stock true
expect prefs int RimsColor_ID25 == 5
expect prefs int Rims_ID_Buyed2912 == 2
expect prefs int Rims_ID_Buyed286 == 2
expect active /Canvas/RimsMenu/Item0/Lock false
expect active /Canvas/RimsMenu/Item1/Lock true
press /Canvas/UpgradePanel/CamberButton
expect visible /Canvas/CarSelection false
slide /Canvas/CamberMenu/Front -3.5
slide /Canvas/CamberMenu/Rear 12
expect prefs float FrontWheelCamber0 == -3.5
expect prefs float RearWheelCamber0 == 10
expect /Cars/Car0#VehicleController.frontCamber == -3.5
expect /Cars/Car0#VehicleController.rearCamber == 10
expect visible /Canvas/ShopBuyPanel false
press /Canvas/CamberMenu/CloseButton
expect visible /Canvas/CarSelection true
press /Canvas/CarSelection/NextButton
expect /Cars/Car1#VehicleController.frontCamber == 1
press /Canvas/CarSelection/PrevButton
expect /Cars/Car0#VehicleController.frontCamber == -3.5
press /Canvas/UpgradePanel/SuspensionButton
slide /Canvas/SuspensionMenu/Front 0.25
expect visible /Canvas/ShopBuyPanel true
expect /Cars/Car0#VehicleController.wheels[0].spring.targetPosition == 0.25
expect /Cars/Car0#VehicleController.wheels[1].spring.targetPosition == 0.25
expect /Cars/Car0#VehicleController.wheels[2].spring.targetPosition == 0.47
press /Canvas/SuspensionMenu/CloseButton
expect /Cars/Car0#VehicleController.wheels[0].spring.targetPosition == 0.47
press /Canvas/UpgradePanel/SuspensionButton
slide /Canvas/SuspensionMenu/Front 0.25
slide /Canvas/SuspensionMenu/Rear 5
expect /Cars/Car0#VehicleController.wheels[3].spring.targetPosition == 0.9
secure set SSke {SportiManager.WheelSuspentionPrice}
press /Canvas/ShopBuyPanel/BuyButton
expect secure SSke == 0
expect prefs int WheelSuspention0 == 2
expect prefs float FrontWheelSuspentionValue0 == 0.25
expect prefs float RearWheelSuspentionValue0 == 0.9
expect visible /Canvas/ShopBuyPanel false
press /Canvas/SuspensionMenu/CloseButton
expect /Cars/Car0#VehicleController.wheels[0].spring.targetPosition == 0.25
prefs set int ColorTexture_ID_Buyed03 2
press /Canvas/UpgradePanel/ColourButton
press /Canvas/ColourMenu/Item3
expect visible /Canvas/ShopBuyPanel false
expect prefs int CurrentColorTexture_ID0 == 3
expect secure SSke == 0
expect /TuningShop/Sounds/PaintSound#AudioSource.isPlaying == true
)"},
    {"an earlier save's paint and height carried over when the garage opens", R"(
prefs set int prefs0 2
prefs set int material0 4
prefs set float FrontWheelSuspention0 0.3
prefs set float RearWheelSuspention0 0.35
load Garage
frames 1
expect prefs int CurrentColorTexture_ID0 == 4
expect prefs int ColorTexture_ID_Buyed00 == 2
expect prefs int ColorTexture_ID_Buyed04 == 2
expect /Cars/Car0/Shell/Body#MeshRenderer.materials[0] == {SportiManager.ColorAndTexture_Material[4]}
expect prefs int WheelSuspention0 == 2
expect prefs float FrontWheelSuspentionValue0 == 0.3
expect prefs float RearWheelSuspentionValue0 == 0.35
expect prefs has FrontWheelSuspention0 false
expect prefs has RearWheelSuspention0 false
expect /Cars/Car0#VehicleController.wheels[1].spring.targetPosition == 0.3
expect /Cars/Car0#VehicleController.wheels[2].spring.targetPosition == 0.35
expect secure SSke == 0
)"},
};

TEST(TuningSessions, ShippedShopRestoresAndTunesThroughItsControls) {
    for (const Session& session : kSessions) {
        // Both sessions fail on the same line below, so the trace is what tells them apart.
        SCOPED_TRACE(session.name);
        // Each session needs a record of its own. The first leaves paint 3 equipped on car 0, and
        // with that key present the second one's old paint 4 would not be carried over.
        const auto outcome = app_test::RunShippedSession(session.script);
        // A failed expectation in a script has to arrive here as a nonzero exit code; the
        // command's output is printed with it to show which one. EXPECT rather than ASSERT lets
        // the second session run after a failure in the first.
        EXPECT_EQ(outcome.code, 0) << outcome.out << outcome.err;
    }
}

}  // namespace
}  // namespace garage_test
