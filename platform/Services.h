#pragma once
// The outside facilities a scene's components reach: preferences, packaged files, network, sound,
// random numbers, dates, fonts, URLs and ads. The app (or the test harness) owns them and hands the scene
// this table; components must not keep copies of what they reach through it.
#include <filesystem>

namespace ww {

class PreferenceStore;
class DataFiles;
class HttpClient;
class SoundPlayer;
class Random;
class DateTimeSource;
class UrlOpener;
class FontLibrary;
class SpriteLibrary;
class AdMediation;

struct Services {
    PreferenceStore* prefs = nullptr;
    DataFiles* files = nullptr;
    HttpClient* http = nullptr;
    SoundPlayer* sound = nullptr;
    Random* random = nullptr;
    DateTimeSource* clock = nullptr;
    UrlOpener* urls = nullptr;
    FontLibrary* fonts = nullptr;
    SpriteLibrary* sprites = nullptr;
    AdMediation* ads = nullptr; // ad mediation service (simulated in the app, scripted in tests)
    bool offline = false;
};

} // namespace ww
