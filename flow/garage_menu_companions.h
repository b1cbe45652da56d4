#pragma once
// What the garage menu asks of the components beside it, each in its own folder: the orbit
// camera, the tuning shop, the plate editor and the loading screen. The menu reaches them
// through these interfaces, with CallAs (platform/engine/messages.h), so a scene without
// one still opens.
class OrbitCameraReset {
public:
    virtual ~OrbitCameraReset() = default;
    virtual void DefaultPos() = 0;
};

class TuningShopRefresh {
public:
    virtual ~TuningShopRefresh() = default;
    virtual void CheckSportiItems() = 0;
    virtual void Penumtic_InstallBtn(int car_ID) = 0;
};

class PlateRefresh {
public:
    virtual ~PlateRefresh() = default;
    virtual void IdUpdate() = 0;
};

class LoadingScreen {
public:
    virtual ~LoadingScreen() = default;
    virtual void LoadScreen(int lvl) = 0;
};
