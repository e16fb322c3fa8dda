#include "ui/pictures/pictures.h"

#include <QImageReader>
#include <QPixmap>
#include <future>
#include <system_error>
#include <utility>
#include <vector>

namespace koberlin {

namespace {

// Read as the PNG files they are. Left to find out the format itself, Qt would load
// every image format plugin it has (GIF, ICO, JPEG, ...) to ask each whether it reads
// the file, which makes start-up slower than reading all the pictures does. Safe on
// any thread, unlike a QPixmap.
QImage ReadPngImage(const QString& path) {
  QImageReader reader(path, "png");
  reader.setAutoDetectImageFormat(false);
  // The reader marks an "@2x" file as drawn for two device pixels per pixel.
  return reader.read();
}

QPixmap ReadPng(const QString& path) {
  return QPixmap::fromImage(ReadPngImage(path));
}

std::vector<QImage> ReadProgramIconImages() {
  std::vector<QImage> images;
  for (const int size : kProgramIconSizes) {
    images.push_back(ReadPngImage(QStringLiteral(":/pictures/koberlin-%1.png").arg(size)));
  }
  return images;
}

// The reading that StartReadingProgramIcon began and ProgramIcon has not yet taken.
std::future<std::vector<QImage>>& ProgramIconReading() {
  static std::future<std::vector<QImage>> reading;
  return reading;
}

// Adds ":/pictures/<name>.png" and its double-size "<name>@2x.png" for `mode`.
void AddPicture(QIcon& icon, const QString& name, QIcon::Mode mode) {
  const QString path = QStringLiteral(":/pictures/") + name;
  icon.addPixmap(ReadPng(path + QStringLiteral(".png")), mode);
  icon.addPixmap(ReadPng(path + QStringLiteral("@2x.png")), mode);
}

}  // namespace

void StartReadingProgramIcon() {
  try {
    ProgramIconReading() = std::async(std::launch::async, ReadProgramIconImages);
  } catch (const std::system_error&) {
    // No thread to be had: ProgramIcon decodes the pictures itself.
  }
}

QIcon ProgramIcon() {
  std::future<std::vector<QImage>>& reading = ProgramIconReading();
  std::vector<QImage> images = reading.valid() ? reading.get() : ReadProgramIconImages();
  QIcon icon;
  for (QImage& image : images) icon.addPixmap(QPixmap::fromImage(std::move(image)));
  return icon;
}

QIcon ButtonGlyph(const QString& name) {
  QIcon icon;
  AddPicture(icon, name, QIcon::Normal);
  AddPicture(icon, name + QStringLiteral("-disabled"), QIcon::Disabled);
  return icon;
}

}  // namespace koberlin
