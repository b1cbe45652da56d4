#pragma once
// A scene utility of the level scenes: pause menu, restart, loading a scene by name, and
// removing the leftover cars tagged "Varnel".
#include <string>
#include <vector>

#include "platform/engine.h"

class Load_level : public Behaviour {
public:
    Ref<GameObject> menu;  // pause menu
    // Every object tagged "Varnel" when the scene started.
    std::vector<Ref<GameObject>> destroyCars;

    void Awake() override;

    void LoadLevel(std::string level);
    void Restart();
    // Non-zero pauses the game and shows the menu; zero resumes and hides it.
    void Pause_menu(int state);
    void Destroycars();
    void URL_load(std::string url);
    void Quit();

    static void Describe(TypeBuilder<Load_level>& t);
};
