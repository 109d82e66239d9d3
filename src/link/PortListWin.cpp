/*
 * Gathers the COM ports from two sources into one list of (port name, friendly name) pairs: the
 * present devices of the ports class first, then the registry's table of serial ports. The same
 * port may appear in both; WindowsSystemPorts merges the pairs by number before BuildPortList
 * makes the entries. A source that cannot be opened adds nothing, and the other still counts.
 */
#include "link/PortNames.h"

#include <windows.h>

// The GUID of the ports class is defined here, not taken from a library.
#include <initguid.h>

#include <devguid.h>
#include <setupapi.h>

#include <array>
#include <utility>

namespace {

using Found = QList<std::pair<QString, QString>>;

// bytes counts bytes, not characters, and may or may not include the terminator: "COM3" stored
// with it is 10 bytes, 5 characters, trimmed to 4.
QString textOf(const wchar_t *data, DWORD bytes)
{
    qsizetype length = static_cast<qsizetype>(bytes / sizeof(wchar_t));
    while (length > 0 && data[length - 1] == L'\0')
        --length;
    return QString::fromWCharArray(data, length);
}

// The device manager's ports, with the names it shows for them ("USB-SERIAL CH340 (COM3)").
void addDeviceManagerPorts(Found &found)
{
    const HDEVINFO set =
        SetupDiGetClassDevsW(&GUID_DEVCLASS_PORTS, nullptr, nullptr, DIGCF_PRESENT);
    if (set == INVALID_HANDLE_VALUE)
        return;
    SP_DEVINFO_DATA device{};
    // SetupDiEnumDeviceInfo fails unless the structure's size is filled in beforehand.
    device.cbSize = sizeof(device);
    for (DWORD i = 0; SetupDiEnumDeviceInfo(set, i, &device); ++i) {
        QString portName;
        const HKEY key =
            SetupDiOpenDevRegKey(set, &device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ);
        if (key != INVALID_HANDLE_VALUE) {
            std::array<wchar_t, 64> name{};
            // One character is held back, so the zeroed array stays terminated even when the value
            // fills the 126 bytes offered.
            DWORD bytes = sizeof(name) - sizeof(wchar_t);
            DWORD type = 0;
            if (RegQueryValueExW(key, L"PortName", nullptr, &type,
                                 reinterpret_cast<BYTE *>(name.data()), &bytes) == ERROR_SUCCESS &&
                type == REG_SZ)
                portName = textOf(name.data(), bytes);
            RegCloseKey(key);
        }
        // Without a port name there is nothing to open, so the device is left out.
        if (portName.isEmpty())
            continue;
        std::array<wchar_t, 256> friendly{};
        DWORD bytes = 0;
        QString friendlyName;
        // The description serves only when the friendly name cannot be read; with neither, the
        // port is still listed, unnamed.
        for (const DWORD property : {DWORD(SPDRP_FRIENDLYNAME), DWORD(SPDRP_DEVICEDESC)}) {
            if (SetupDiGetDeviceRegistryPropertyW(set, &device, property, nullptr,
                                                  reinterpret_cast<BYTE *>(friendly.data()),
                                                  sizeof(friendly) - sizeof(wchar_t), &bytes)) {
                friendlyName = textOf(friendly.data(), bytes);
                break;
            }
        }
        found.append({portName, friendlyName});
    }
    SetupDiDestroyDeviceInfoList(set);
}

// Every serial port's driver enters its COM name here, also where the device manager lists none.
void addRegistryPorts(Found &found)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ, &key) !=
        ERROR_SUCCESS)
        return;
    for (DWORD i = 0;; ++i) {
        std::array<wchar_t, 256> valueName{};
        // Counted in characters, while bytes below counts bytes. The call overwrites both, so they
        // are set anew for each value.
        DWORD valueLength = static_cast<DWORD>(valueName.size());
        std::array<wchar_t, 64> data{};
        DWORD bytes = sizeof(data) - sizeof(wchar_t);
        DWORD type = 0;
        const LSTATUS status = RegEnumValueW(key, i, valueName.data(), &valueLength, nullptr, &type,
                                             reinterpret_cast<BYTE *>(data.data()), &bytes);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        if (status == ERROR_SUCCESS && type == REG_SZ)
            found.append({textOf(data.data(), bytes), QString()});
    }
    RegCloseKey(key);
}

} // namespace

QList<PortEntry> ListPorts()
{
    Found found;
    addDeviceManagerPorts(found);
    addRegistryPorts(found);
    // Registry pairs carry no friendly name, so in the merge they add missing ports but never
    // replace a name.
    return BuildPortList(WindowsSystemPorts(found), ComDevice, true);
}
