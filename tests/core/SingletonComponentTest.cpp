// The one-instance base: registration, lookup on first use, refusal of a second instance, clearing
// with the scene, and the language table seen through its core base.
#include <gtest/gtest.h>

#include "core/LocalizationManagerBase.h"
#include "platform/Scene.h"
#include "support/LogCapture.h"

namespace {

// Checks that one component of a type can be reached through static accessors, either because
// creation registered it or because first use found it in the scene. Each test adds components to
// child nodes of its own scene, then asks the class, not the object, for the instance. The
// language table is tested the same way through its core base.
class Registered : public SingletonComponent<Registered> {};
class FoundOnUse : public SingletonComponent<FoundOnUse> {
protected:
    void OnCreated() override {} // replaces the creation step without registering
};
class Language : public LocalizationManagerBase {
public:
    static Language* Instance() { return static_cast<Language*>(LocalizationManagerBase::Instance()); }
    void Set(int index, int count) {
        currentLocalization = index;
        languageCount = count;
    }
};

} // namespace

TEST(SingletonComponent, RegistersAtCreationAndRefusesASecond) {
    // Declared outside the inner scope, the capture outlives the scene and also records the line
    // logged by the last Instance() call.
    LogCapture log;
    {
        ww::Scene scene;
        auto& first = scene.Root().AddChild("a").AddComponent<Registered>();
        auto& second = scene.Root().AddChild("b").AddComponent<Registered>();
        EXPECT_EQ(Registered::Instance(), &first);
        // A repeated registration returns false and logs the refusal, while the first component
        // stays the instance.
        EXPECT_FALSE(second.SetInstance());
        ASSERT_FALSE(log.Lines().empty());
        EXPECT_NE(log.Lines().back().find(
                      "[SingletonComponent] Instance already set for type (anonymous namespace)::Registered"),
                  std::string::npos)
            << log.Lines().back();
    }
    EXPECT_FALSE(Registered::Exists());
    EXPECT_EQ(Registered::Instance(), nullptr);
    EXPECT_EQ(log.Lines().back(), "[SingletonComponent] Returning null instance for component of type "
                                  "(anonymous namespace)::Registered.");
}

TEST(SingletonComponent, AManagerThatDoesNotRegisterIsFoundOnFirstUse) {
    ww::Scene scene;
    auto& c = scene.Root().AddChild("a").AddComponent<FoundOnUse>();
    EXPECT_FALSE(FoundOnUse::Exists());
    // The lookup also stores what it finds, which is why Exists() turns true afterwards.
    EXPECT_EQ(FoundOnUse::Instance(), &c);
    EXPECT_TRUE(FoundOnUse::Exists());
    c.GetNode().Destroy();
    scene.Tick(0.01f);
    EXPECT_EQ(FoundOnUse::TryInstance(), nullptr);
}

TEST(LocalizationManagerBase, CoreSeesTheDerivedTableAndSafeDefaults) {
    // With no table in any scene the static readers still answer: index 0 of 4 languages.
    EXPECT_EQ(LocalizationManagerBase::CurrentLanguageIndex(), 0);
    EXPECT_EQ(LocalizationManagerBase::LanguagesAvailable(), 4);
    ww::Scene scene;
    auto& lang = scene.Root().AddChild("loc").AddComponent<Language>();
    EXPECT_EQ(Language::Instance(), &lang);
    lang.Set(2, 4);
    EXPECT_EQ(LocalizationManagerBase::CurrentLanguageIndex(), 2);
    // With 4 languages the valid indexes are 0 to 3, so 9 reads as 3 and -1 as 0.
    lang.Set(9, 4); // a damaged saved language reads as the nearest playable one
    EXPECT_EQ(LocalizationManagerBase::CurrentLanguageIndex(), 3);
    lang.Set(-1, 4);
    EXPECT_EQ(LocalizationManagerBase::CurrentLanguageIndex(), 0);
    int raised = 0;
    auto c = LocalizationManagerBase::ChangeLocalizationAction.Subscribe([&] { ++raised; });
    Language::ChangeLocalizationAction.Invoke();
    EXPECT_EQ(raised, 1);
}
