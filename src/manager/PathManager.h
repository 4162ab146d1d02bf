// PathManager: the folders of the image resources.
#pragma once

#include <string>

// Builds the relative path of an image by placing the given file name in a fixed folder under
// res/image/, with every getter passing its own folder name to the shared path function.
class PathManager {
public:
    std::string getBattleImg(const std::string& file) const { return path("battle", file); }
    std::string getCityImg(const std::string& file) const { return path("city", file); }
    std::string getCommonImg(const std::string& file) const { return path("common", file); }
    std::string getfonts(const std::string& file) const { return path("fonts", file); }
    std::string getHero(const std::string& file) const { return path("hero", file); }
    std::string getItemImg(const std::string& file) const { return path("item", file); }
    std::string getLoadingRes(const std::string& file) const { return path("loading", file); }
    std::string getLoginRes(const std::string& file) const { return path("login", file); }
    std::string getMap(const std::string& file) const { return path("map", file); }
    std::string getMenu(const std::string& file) const { return path("menu", file); }
    std::string getMonsterRes(const std::string& file) const { return path("monster", file); }
    std::string getPluginRes(const std::string& file) const { return path("plugin", file); }
    std::string getPop(const std::string& file) const { return path("pop", file); }
    std::string getSkeletonRes(const std::string& file) const { return path("skeleton", file); }
    std::string getWorldBossRes(const std::string& file) const { return path("worldboss", file); }

private:
    // Plain joining with no check that the file exists: path("hero", "a.png") gives
    // "res/image/hero/a.png", and an empty file name gives the folder with its closing slash. The
    // name must carry its own extension.
    static std::string path(const char* folder, const std::string& file) {
        return std::string("res/image/") + folder + "/" + file;
    }
};
