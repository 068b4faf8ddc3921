#pragma once
// The user's decimal and grouping separators (Control Panel > Region; kept in
// HKCU\Control Panel\International as sDecimal and sThousand), set for as
// long as this lives and put back afterwards. Set through SetLocaleInfoW,
// which writes the registry and tells this process's locale cache, as the
// Control Panel does; a window hears of it through WM_SETTINGCHANGE.

#include <windows.h>

#include <string>

class UserNumberFormatSetting {
   public:
    UserNumberFormatSetting(const wchar_t* decimal, const wchar_t* grouping)
        : m_decimal(Read(LOCALE_SDECIMAL)), m_grouping(Read(LOCALE_STHOUSAND)) {
        m_set = ::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, decimal) &&
                ::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, grouping);
    }
    ~UserNumberFormatSetting() {
        ::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, m_decimal.c_str());
        ::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, m_grouping.c_str());
    }
    UserNumberFormatSetting(const UserNumberFormatSetting&) = delete;
    UserNumberFormatSetting& operator=(const UserNumberFormatSetting&) = delete;

    bool IsSet() const { return m_set; }

    // What the registry holds now for sDecimal.
    static std::wstring RegistryDecimal() {
        wchar_t text[16] = {};
        DWORD size = sizeof text;
        if (::RegGetValueW(HKEY_CURRENT_USER, L"Control Panel\\International", L"sDecimal",
                           RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS) {
            return {};
        }
        return text;
    }

   private:
    static std::wstring Read(LCTYPE type) {
        wchar_t text[16] = {};
        ::GetLocaleInfoW(LOCALE_USER_DEFAULT, type, text, 16);
        return text;
    }

    std::wstring m_decimal;
    std::wstring m_grouping;
    bool m_set = false;
};

// Tells a window, as Windows tells every top-level window, that the regional
// settings changed.
inline void SendRegionalSettingsChange(HWND window) {
    ::SendMessageW(window, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
}
