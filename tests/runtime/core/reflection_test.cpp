// Component classes describe fields and operations once; the engine reads and calls them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/event.h"
#include "runtime/base/log_sink.h"
#include "runtime/core/engine.h"
#include "runtime/core/operations.h"

namespace {

// Exercises the path from a class's Describe function to the engine reading its fields and calling
// its operations by name. Shop describes a list, an enum, a nested struct and several operations,
// and DiscountShop inherits them and adds a field of its own. The fixture registers both classes
// and puts a DiscountShop into a scene, and the tests then work through descriptors,
// InvokeOperation and Event. What those change is checked on the real members of the component.
enum class Mode { Normal = 0, Drift = 1 };

struct Spring {
    float strength = 0.0f;
    static void Describe(TypeBuilder<Spring>& t) { t.Field("strength", &Spring::strength); }
};

// Only CarsPrice, mode and spring are described as fields. The remaining members just record what
// the operations received, with bought at -1 until BuyCar runs.
class Shop : public Behaviour {
public:
    std::vector<int> CarsPrice;
    Mode mode = Mode::Normal;
    Spring spring;
    std::string lastName;
    float lastAmount = 0.0f;
    int bought = -1;
    bool flag = false;

    void BuyCar(int car) { bought = car; }
    void SetName(const std::string& name) { lastName = name; }
    void SetAmount(float amount) { lastAmount = amount; }
    void SetFlag(bool value) { flag = value; }
    void Fail() { throw std::runtime_error("out of stock"); }

    static void Describe(TypeBuilder<Shop>& t) {
        t.Field("CarsPrice", &Shop::CarsPrice);
        t.Field("mode", &Shop::mode);
        t.Field("spring", &Shop::spring);
        t.Op("BuyCar", &Shop::BuyCar);
        t.Op("SetName", &Shop::SetName);
        t.Op("SetAmount", &Shop::SetAmount);
        t.Op("SetFlag", &Shop::SetFlag);
        t.Op("Fail", &Shop::Fail);
    }
};

class DiscountShop : public Shop {
public:
    int discount = 0;
    static void Describe(TypeBuilder<DiscountShop>& t) {
        // Without this call the descriptors would hold only discount, and the lookups of Shop's
        // fields and operations in the tests below would fail.
        t.Inherit<Shop>();
        t.Field("discount", &DiscountShop::discount);
    }
};

class ReflectionTest : public ::testing::Test {
protected:
    // Registration has to come before the tests ask the registry for the type of an instance. The
    // fixture also keeps its own pointer to the shop, so its members stay readable after the
    // component is destroyed.
    void SetUp() override {
        ComponentRegistry::Instance().Add<Shop>("Shop");
        ComponentRegistry::Instance().Add<DiscountShop>("DiscountShop");
        auto object = std::make_shared<GameObject>("Garage");
        shop = std::make_shared<DiscountShop>();
        object->AttachComponent(shop);
        engine.ActivateScene(Scene{"T", 0}, {object});
    }
    runtime::Engine engine;
    std::shared_ptr<DiscountShop> shop;
};

TEST_F(ReflectionTest, FieldsAreReachableThroughTheirDescriptors) {
    const auto* type = ComponentRegistry::Instance().TypeOfInstance(*shop);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->name, "DiscountShop");
    // A void pointer carries no type, so the address must be that of the Component part, which is
    // what the descriptors start from. Passing the derived pointer directly could give another
    // address.
    void* owner = static_cast<Component*>(shop.get());

    const FieldDesc* prices = type->fields.FindField("CarsPrice");
    ASSERT_NE(prices, nullptr) << "inherited from Shop";
    ASSERT_EQ(prices->type->kind, ValueKind::List);
    void* list = prices->address(owner);
    // The list starts empty, so it must be resized before at can reach index 1. The new element 0
    // stays at zero, which gives 0, 400.
    prices->type->resize(list, 2);
    *static_cast<int*>(prices->type->at(list, 1)) = 400;
    EXPECT_THAT(shop->CarsPrice, ::testing::ElementsAre(0, 400));

    const FieldDesc* mode = type->fields.FindField("mode");
    mode->type->enumSet(mode->address(owner), 1);
    EXPECT_EQ(shop->mode, Mode::Drift);

    const FieldDesc* spring = type->fields.FindField("spring");
    // A nested field takes two hops: the component's address leads to the Spring, and the Spring's
    // address leads to strength.
    const FieldDesc* strength = spring->type->FindField("strength");
    *static_cast<float*>(strength->address(spring->address(owner))) = 2.5f;
    EXPECT_EQ(shop->spring.strength, 2.5f);
    EXPECT_NE(type->fields.FindField("discount"), nullptr);
}

TEST_F(ReflectionTest, OperationsConvertTheirArgument) {
    struct Case {
        std::string method;
        Value argument;
        bool accepted;
    };
    // Order matters for the final checks: "7" replaces the earlier 3, and the rejected 2.5 and
    // "seven" must leave it alone. A whole number is accepted for a float, but a fraction is not
    // accepted for an int.
    const std::vector<Case> cases = {
        {"BuyCar", Value(3LL), true},          {"BuyCar", Value(std::string("7")), true},
        {"BuyCar", Value(2.5), false},         {"BuyCar", Value(std::string("seven")), false},
        {"SetName", Value(std::string("Ali")), true}, {"SetAmount", Value(4LL), true},
        {"SetFlag", Value(std::string("true")), true}, {"Missing", Value(), false},
    };
    for (const auto& c : cases) {
        auto error = runtime::InvokeOperation(*shop, c.method, c.argument);
        // An empty result means the call was accepted, and otherwise it holds the reason as text.
        EXPECT_EQ(!error, c.accepted) << c.method << (error ? ": " + *error : "");
    }
    EXPECT_EQ(shop->bought, 7);
    EXPECT_EQ(shop->lastName, "Ali");
    EXPECT_EQ(shop->lastAmount, 4.0f);
    EXPECT_TRUE(shop->flag);
}

TEST_F(ReflectionTest, ThrowingOperationIsLoggedWithItsName) {
    // No error comes back although Fail throws, because the result only tells whether the
    // operation could be called. The exception goes to the log, under the class of the instance
    // and not under Shop, where Fail is declared.
    EXPECT_FALSE(runtime::InvokeOperation(*shop, "Fail", Value()));
    EXPECT_TRUE(runtime::LogSink::Instance().Contains("DiscountShop.Fail on \"Garage\": out of stock"));
}

TEST_F(ReflectionTest, EventRunsSceneCallsThenCodeListeners) {
    Event<int> changed;
    // The last member marks a dynamic call. This one is not, so BuyCar gets its stored 5 whatever
    // the event carries, while the next one ignores its empty argument and gets the 9.
    changed.calls.push_back(PersistentCall{Ref<Component>(shop), "BuyCar", Value(5LL), false});
    changed.calls.push_back(PersistentCall{Ref<Component>(shop), "SetAmount", Value(), true});
    std::vector<int> heard;
    changed.AddListener([&](int value) {
        heard.push_back(value);
        EXPECT_EQ(shop->bought, 5) << "scene calls ran first";
    });
    changed.Invoke(9);
    EXPECT_EQ(shop->lastAmount, 9.0f) << "a dynamic call gets the event's value";
    EXPECT_THAT(heard, ::testing::ElementsAre(9));

    Object::Destroy(Ref<Component>(shop));
    // Destroy takes effect at the end of a frame, so without this one the event would still find
    // its target.
    engine.Frame(0.01);
    changed.Invoke(1);
    // A scene call whose target is gone is reported in the log, and the exception does not reach
    // the code that invoked the event.
    EXPECT_TRUE(runtime::LogSink::Instance().Contains("MissingReferenceException"));
}

}  // namespace
