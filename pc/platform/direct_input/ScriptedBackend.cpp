/*
 * Records the name of each call in order, then lets it through or answers with the failure set for
 * that name; reading the keys copies them and clears nothing.
 */
#include "platform/direct_input/ScriptedBackend.h"

#include <algorithm>
#include <cstring>

namespace platform::direct_input {

HRESULT ScriptedBackend::enter(const char* method) {
    m_calls.emplace_back(method);
    auto failure = m_failures.find(method);
    if (failure == m_failures.end())
        return DI_OK;
    const HRESULT result = failure->second.result;
    // With times = 2 the count goes 2, 1, 0 and the second failure erases the entry; a negative
    // count is never lowered, so it lasts until fail() is called with 0.
    if (failure->second.times > 0 && --failure->second.times == 0)
        m_failures.erase(failure);
    return result;
}

bool ScriptedBackend::has_focus(HWND window) {
    return m_focus && (m_focus_window == nullptr || m_focus_window == window);
}

void ScriptedBackend::read_keyboard(BYTE (&keys)[256]) {
    std::memcpy(keys, m_keys, sizeof(keys));
}

void ScriptedBackend::fail(const std::string& method, HRESULT result, int times) {
    if (times == 0)
        m_failures.erase(method);
    else
        m_failures[method] = {result, times};
}

int ScriptedBackend::count(const std::string& method) const {
    return static_cast<int>(std::count(m_calls.begin(), m_calls.end(), method));
}

}  // namespace platform::direct_input
