// Installs a PostScript printer that writes to a file, and makes it the default one.
//
//     add_printer NAME DESCRIPTION.PPD OUTPUT.PS

#include <iostream>

#include "win32/windows.h"

#include <winspool.h>

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    char* const name = argv[1];
    char module[] = "wineps.drv";
    char processor[] = "WinPrint";
    char dataType[] = "RAW";

    DRIVER_INFO_3A driver{.cVersion = 3,
                          .pName = name,
                          .pDriverPath = module,
                          .pDataFile = argv[2],
                          .pConfigFile = module,
                          .pDefaultDataType = dataType};
    PRINTER_INFO_2A printer{.pPrinterName = name,
                            .pPortName = argv[3],
                            .pDriverName = name,
                            .pPrintProcessor = processor,
                            .pDatatype = dataType};
    if (AddPrinterDriverExA(nullptr, 3, reinterpret_cast<BYTE*>(&driver),
                            APD_COPY_NEW_FILES | APD_COPY_FROM_DIRECTORY) &&
        ClosePrinter(AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&printer))) &&
        SetDefaultPrinterA(name)) {
        return 0;
    }
    std::cerr << "Cannot install " << name << ": error " << GetLastError() << '\n';
    return 1;
}
