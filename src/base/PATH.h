// PATH: the module loader. Every module of the client is reached by name through
// PATH::LoadingModule, which decides the module's load name (shipped or hot-updated) and runs
// each load name once, handing back the first result on later loads.
//
// Code is compiled in: a code module is a registered function, and a copy of it in the
// writable folder is never taken (a patch carries data only). A data module (a text or data
// table) names the file it reads; when the hot-update folder holds that file, the module loads
// under the hot-update name and reads the patched copy.
#pragma once
#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>

class PATH {
public:
    static constexpr const char* kModuleExtension = ".mod";

    // Runs a module. file: the data file chosen for a data module (absolute path), else empty.
    using Runner = std::function<std::any(const std::string& file)>;
    // The data file of a data module, relative to the install root ("res/text/zh-cn.json");
    // asked at every load, since it may depend on the configuration.
    using DataFile = std::function<std::string()>;

    // name: either form the loader accepts ("src.manager.TimerManager" or
    // "src/manager/TimerManager.mod"); it is normalised to the relative path.
    static void registerModule(const std::string& name, Runner run, DataFile dataFile = {});
    static bool isRegistered(const std::string& name);

    // The relative path of a load name: dotted names become paths with the extension, and
    // "src/" goes in front of a name that does not mention "src".
    static std::string relativePath(const std::string& name);

    struct Resolved {
        std::string relative;  // relativePath(name)
        std::string loadName;  // what the module is run and remembered under
        std::string file;      // data file read (absolute), empty for code
        bool hotUpdate = false;
    };
    // Where a load of name would come from, without running anything. nullopt for an
    // unregistered module (logged).
    static std::optional<Resolved> resolve(const std::string& name);

    // Runs the module once per load name; nullptr (and a log line) when the module is unknown
    // or its data file is missing in both places. The stage that needed it stops there.
    static const std::any* LoadingModule(const std::string& name);

    template <class T>
    static T load(const std::string& name) {
        const std::any* result = LoadingModule(name);
        if (!result) return T{};
        if (const T* value = std::any_cast<T>(result)) return *value;
        return T{};
    }

    static bool isLoaded(const std::string& loadName);
    // How often modules have been run (tests: once per load name).
    static int runCount(const std::string& loadName);

    // Forgets every loaded module (a test starting a fresh process); registrations stay.
    static void forgetLoaded();

private:
    struct Module {
        Runner run;
        DataFile dataFile;
    };
    static std::map<std::string, Module>& modules();
    static std::map<std::string, std::any>& loaded();
    static std::map<std::string, int>& runs();
};
