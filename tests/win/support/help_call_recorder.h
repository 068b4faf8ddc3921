#pragma once
// Stands in for the help viewer and the browser while it exists, recording
// the help paths and addresses the program asks for.

#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

#include "mainwindow/help_commands.h"
#include "store/file_path.h"

struct HelpCall {
    HWND owner;
    // The path in Windows-1252, as the tests write it; widePath as asked for.
    std::string path;
    std::wstring widePath = {};
    bool operator==(const HelpCall& other) const {
        return owner == other.owner && path == other.path;
    }
};

inline void PrintTo(const HelpCall& call, std::ostream* out) {
    *out << "{owner " << call.owner << ", \"" << call.path << "\"}";
}

class HelpCallRecorder final : public ShellCalls {
   public:
    HelpCallRecorder() { ReplaceShellCalls(this); }
    ~HelpCallRecorder() override { ReplaceShellCalls(nullptr); }
    HelpCallRecorder(const HelpCallRecorder&) = delete;
    HelpCallRecorder& operator=(const HelpCallRecorder&) = delete;

    HWND DisplayHelpTopic(HWND owner, const std::wstring& path) override {
        m_helpCalls.push_back({owner, quillon::Windows1252FromWide(path), path});
        return nullptr;
    }
    void OpenAddress(const std::string& address) override { m_addresses.push_back(address); }

    const std::vector<HelpCall>& HelpCalls() const { return m_helpCalls; }
    const std::vector<std::string>& Addresses() const { return m_addresses; }
    void Clear() {
        m_helpCalls.clear();
        m_addresses.clear();
    }

   private:
    std::vector<HelpCall> m_helpCalls;
    std::vector<std::string> m_addresses;
};
