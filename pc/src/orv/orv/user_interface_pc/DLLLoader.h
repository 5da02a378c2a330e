#pragma once
#include <memory>
#include <string>

namespace orv::user_interface_pc {

class Window;

// How plug-in modules are opened. The program uses the dynamic loader; tests install fake
// modules to script every way the binding can fail.
class ModuleOpener {
public:
    virtual ~ModuleOpener() = default;

    // The module at an absolute path, or null.
    virtual void* open(const std::string& path) = 0;
    virtual void* symbol(void* module, const char* name) = 0;
    virtual void close(void* module) = 0;
    // Whether the preferred renderer can run here: its plug-in "orv_dx_9.so" lies in `folder` and
    // the system can make the OpenGL 2.1 context it draws with.
    virtual bool preferred_renderer_available(const std::string& folder) = 0;
};

// The opener in use (the dynamic loader until `set_module_opener` installs another; null
// restores it). Returns the one it replaces.
ModuleOpener& module_opener();
std::shared_ptr<ModuleOpener> set_module_opener(std::shared_ptr<ModuleOpener> opener);

// One loaded plug-in module, unloaded with the loader. Modules are loaded from the program's
// folder by absolute path (never from the library search path), with their symbols kept local.
class DLLLoader {
public:
    // Loads `folder` + `name` + ".so"; a failure is not reported (the handle stays null).
    explicit DLLLoader(const std::string& name, const std::string& folder);
    ~DLLLoader();
    DLLLoader(const DLLLoader&) = delete;
    DLLLoader& operator=(const DLLLoader&) = delete;

    void* handle() const { return m_handle; }
    // The exported symbol, or null (also when the module is not loaded).
    void* symbol(const char* name) const;

private:
    std::shared_ptr<ModuleOpener> m_opener;  // the one that opened the module closes it
    void* m_handle = nullptr;
};

// Binds the window to a renderer: a new process-wide device list, the preferred plug-in
// "orv_dx_9" when it can run, else "orv_dx_8", its device created for the window, registered in
// the list and cleared to transparent black. A device that fails is destroyed before its module
// is unloaded. True when the window's device is ready.
bool load_renderer_plugin(Window& window);

}  // namespace orv::user_interface_pc
