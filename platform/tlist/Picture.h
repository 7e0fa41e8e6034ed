#pragma once

#include <QImage>
#include <QString>

#include <utility>

// A picture given to tree rows: an image and the id that names it. Two
// pictures are equal when their ids are; a default picture (empty id) is none.
class Picture {
public:
    Picture() = default;
    Picture(QString id, QImage image) : pictureId(std::move(id)), pictureImage(std::move(image)) {}

    const QString &id() const { return pictureId; }
    const QImage &image() const { return pictureImage; }
    bool isNull() const { return pictureId.isEmpty(); }

    friend bool operator==(const Picture &a, const Picture &b) { return a.pictureId == b.pictureId; }

private:
    QString pictureId;
    QImage pictureImage;
};
