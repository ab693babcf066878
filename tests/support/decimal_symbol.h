#pragma once
// DecimalSymbol (Windows only): the user's decimal symbol (LOCALE_SDECIMAL of the regional
// settings) set for the lifetime of the object and put back afterwards, as the user sets it in
// the control panel. Tests that use it carry the ctest resource lock "regional_settings".

#ifdef _WIN32
#include <windows.h>

#include <cstdlib>
#include <string>

namespace support {

class DecimalSymbol {
public:
    explicit DecimalSymbol(const std::wstring& symbol)
    {
        wchar_t old[16] = {};
        had_ = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, old, 16) > 0;
        old_ = old;
        if (!SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, symbol.c_str())) std::abort();
    }
    ~DecimalSymbol()
    {
        if (had_) SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, old_.c_str());
    }
    DecimalSymbol(const DecimalSymbol&) = delete;
    DecimalSymbol& operator=(const DecimalSymbol&) = delete;

private:
    bool had_ = false;
    std::wstring old_;
};

}  // namespace support
#endif
