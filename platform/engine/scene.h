#pragma once
// Scene loading by build index or name, at once or in the background.
#include <memory>
#include <string>

struct Scene {
    std::string name;
    int buildIndex = -1;
    bool IsValid() const { return buildIndex >= 0 || !name.empty(); }
};

// A background scene load. progress climbs to 0.9 while the scene is read and held there,
// exactly 0.9f, until allowSceneActivation is true; activation then sets it to 1 and isDone.
struct AsyncOperation {
    float progress = 0.0f;
    bool isDone = false;
    bool allowSceneActivation = true;
    // Set when the load failed (unknown scene, content error); isDone is then true too.
    std::string error;
};

class SceneManager {
public:
    static Scene GetActiveScene();
    // Takes effect at the end of the current frame (at once between frames).
    static void LoadScene(int buildIndex);
    static void LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static int sceneCountInBuildSettings();
};
