#pragma once

#include "HeadlessOffice.h"
#include "LoApplication.h"
#include "office/CommandBars.h"
#include "office/HostTable.h"
#include "office/OfficeError.h"

#include <QString>
#include <chrono>
#include <thread>

// The toolbars of the two add-ins, as an office shows them.
inline const QString SymbolBar = QStringLiteral("構字符號");
inline const QString TrigramBar = QStringLiteral("八卦符號");
// The schemes the two extensions' protocol handlers answer to.
inline const QString SymbolScheme = QStringLiteral("vnd.glyphkeep.glyphoffice");
inline const QString TrigramScheme = QStringLiteral("vnd.glyphkeep.trigrambar");

// Whether both add-ins are connected to the module: their toolbars are there.
inline bool addinsConnected(office::libreoffice::LoApplication& module)
{
    try {
        module.CommandBars().Item(SymbolBar);
        module.CommandBars().Item(TrigramBar);
        return true;
    } catch (const office::OfficeError&) {
        return false;
    }
}

// Waits for the add-ins to be connected to the module: the office may run the
// connection of a new document a little after the document is there (a click
// connects them at once). False when they are not within 30 seconds.
inline bool waitForAddins(const office::libreoffice::HeadlessOffice& office, office::HostKind host)
{
    office::libreoffice::LoApplication module(office.context(), host);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!addinsConnected(module)) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}
