#include "ui/pictures/pictures.h"

#include <QImageReader>
#include <QPixmap>

namespace koberlin {

namespace {

// Read as the PNG files they are. Left to find out the format itself, Qt would load
// every image format plugin it has (GIF, ICO, JPEG, ...) to ask each whether it reads
// the file, which makes start-up slower than reading all the pictures does.
QPixmap ReadPng(const QString& path) {
  QImageReader reader(path, "png");
  reader.setAutoDetectImageFormat(false);
  // The reader marks an "@2x" file as drawn for two device pixels per pixel.
  return QPixmap::fromImage(reader.read());
}

// Adds ":/pictures/<name>.png" and its double-size "<name>@2x.png" for `mode`.
void AddPicture(QIcon& icon, const QString& name, QIcon::Mode mode) {
  const QString path = QStringLiteral(":/pictures/") + name;
  icon.addPixmap(ReadPng(path + QStringLiteral(".png")), mode);
  icon.addPixmap(ReadPng(path + QStringLiteral("@2x.png")), mode);
}

}  // namespace

QIcon ProgramIcon() {
  QIcon icon;
  for (const int size : kProgramIconSizes) {
    icon.addPixmap(ReadPng(QStringLiteral(":/pictures/koberlin-%1.png").arg(size)));
  }
  return icon;
}

QIcon ButtonGlyph(const QString& name) {
  QIcon icon;
  AddPicture(icon, name, QIcon::Normal);
  AddPicture(icon, name + QStringLiteral("-disabled"), QIcon::Disabled);
  return icon;
}

}  // namespace koberlin
