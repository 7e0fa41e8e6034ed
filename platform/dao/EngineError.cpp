/*
 * Builds the engine's error messages. The constructor keeps the number and text and builds what().
 * Description appends the known place parts that the text does not already quote. at fills in the
 * unknown place parts and rebuilds what() from the new description.
 */
#include "EngineError.h"

#include <QStringList>

namespace dao {
namespace {

QString quoted(const QString &name)
{
    return u'\'' + name + u'\'';
}

} // namespace

EngineError::EngineError(int number, QString description)
    : m_number(number)
    , m_text(std::move(description))
    , m_what(QStringLiteral("%1: %2").arg(QString::number(number), m_text).toStdString())
{
}

QString EngineError::Description() const
{
    QStringList parts;
    const auto add = [&](const QString &label, const QString &name) {
        // A part is skipped when it is empty or when the text already names it in quotes. For
        // example, with the text "no such index 'X'" and index X, Description returns the text
        // unchanged.
        if (!name.isEmpty() && !m_text.contains(quoted(name)))
            parts.append(label + quoted(name));
    };
    add(QStringLiteral("in "), m_place.file);
    add(QStringLiteral("table "), m_place.table);
    add(QStringLiteral("index "), m_place.index);
    return parts.isEmpty() ? m_text : m_text + QStringLiteral(" [") + parts.join(u", ") + u']';
}

EngineError EngineError::at(const ErrorPlace &place) const
{
    EngineError placed = *this;
    for (auto part : {&ErrorPlace::file, &ErrorPlace::table, &ErrorPlace::index}) {
        if ((placed.m_place.*part).isEmpty())
            placed.m_place.*part = place.*part;
    }
    // what() is rebuilt here because the constructor built it from the bare text. A part known
    // before at is kept and never overwritten.
    placed.m_what = QStringLiteral("%1: %2").arg(QString::number(m_number), placed.Description()).toStdString();
    return placed;
}

} // namespace dao
