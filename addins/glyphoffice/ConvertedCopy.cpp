#include "ConvertedCopy.h"

#include "office/Application.h"
#include "office/OfficeError.h"

QString ConvertedCopy(const QString &folder, const QString &name, QChar mark, const QString &extension)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString base = dot > 0 ? name.left(dot) : name;
    return folder + u'/' + base + mark + extension;
}

std::shared_ptr<office::Document> OpenConvertedCopy(office::Application &application, office::Document &source,
                                                    const QString &copyName, const QString &format)
{
    if (copyName == source.FullName())
        return nullptr;
    try {
        for (const auto &open : application.Documents())
            if (open.get() != &source && open->FullName() == copyName)
                open->Close();
        source.SaveCopyAs(copyName, format);
        auto copy = application.Open(copyName);
        if (!copy || copy.get() == &source)
            return nullptr;
        return copy;
    } catch (const office::OfficeError &) {
        return nullptr;
    }
}
