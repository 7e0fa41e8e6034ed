// The rich-text cell reader on any text: it never fails, and its plain text is
// its runs' text.
#include "FuzzInput.h"
#include "RtfCellText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const RtfCellText cell(QString::fromLatin1(fuzz::bytesOf(data, size)));
    QString joined;
    for (const RtfRun &run : cell.runs()) {
        if (run.text.isEmpty())
            fuzz::fail("an empty stretch gives no run");
        joined += run.text;
    }
    if (cell.plainText() != joined)
        fuzz::fail("the plain text is the runs' text");
    return 0;
}
