#include "MemoryCell.h"

#include "office/TextRange.h"

#include <QRegularExpression>

namespace office::memory {

MemoryCell::MemoryCell(int row, int column, std::shared_ptr<MemoryStory> text, std::function<void(int, int)> activate)
    : row_(row), column_(column), text_(std::move(text)), activate_(std::move(activate))
{
}

QString MemoryCell::addressOf(int row, int column)
{
    QString letters;
    for (int c = column; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return QStringLiteral("$%1$%2").arg(letters).arg(row);
}

std::pair<int, int> MemoryCell::parse(const QString& address)
{
    static const QRegularExpression form(QStringLiteral("^\\$?([A-Za-z]{1,3})\\$?([1-9][0-9]{0,6})$"));
    const auto match = form.match(address);
    if (!match.hasMatch())
        return {0, 0};
    int column = 0;
    for (QChar c : match.captured(1).toUpper())
        column = column * 26 + (c.unicode() - u'A' + 1);
    return {match.captured(2).toInt(), column};
}

void MemoryCell::SetValue(const QString& text)
{
    text_->Content()->SetText(text);
}

void MemoryCell::Replace(const QString& what, const QString& replacement)
{
    if (what.isEmpty())
        return;
    for (int at = text_->Text().indexOf(what); at >= 0;
         at = text_->Text().indexOf(what, at + int(replacement.size())))
        text_->Range(at, at + int(what.size()))->SetText(replacement);
}

} // namespace office::memory
