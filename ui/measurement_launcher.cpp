#include "ui/measurement_launcher.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QLibrary>
#include <QMainWindow>
#include <QMimeData>
#include <QPointer>
#include <stdexcept>

#include "ui/application.h"
#include "ui/form1.h"
#include "ui/forms.h"
#include "ui/guarded.h"

namespace koberlin {
namespace {

MeasurementMaker& Maker() {
  static MeasurementMaker maker = nullptr;
  return maker;
}

QPointer<QMainWindow>& Window() {
  static QPointer<QMainWindow> window;
  return window;
}

// Beside the program in the build tree, else where the package installs it.
MeasurementMaker LoadMaker() {
  const QString program_dir = QCoreApplication::applicationDirPath();
  QString errors;
  for (const QString& dir :
       {program_dir, program_dir + QStringLiteral("/" KOBERLIN_MODULE_DIR_FROM_BINDIR)}) {
    QLibrary module(dir + QStringLiteral("/koberlin-measurement"));
    // Its classes stay in use until the program ends.
    module.setLoadHints(QLibrary::PreventUnloadHint);
    if (auto maker = reinterpret_cast<MeasurementMaker>(module.resolve(kMeasurementMakerSymbol))) {
      return maker;
    }
    errors = module.errorString();
  }
  throw std::runtime_error("cannot load the measurement window: " + errors.toStdString());
}

QStringList LocalFiles(const QMimeData* data) {
  QStringList files;
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) files << url.toLocalFile();
  }
  return files;
}

class DropFilter final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::DragEnter) {
      auto* drag = static_cast<QDragEnterEvent*>(event);
      if (!LocalFiles(drag->mimeData()).isEmpty()) drag->acceptProposedAction();
      return true;
    }
    if (event->type() == QEvent::Drop) {
      auto* drop = static_cast<QDropEvent*>(event);
      const QStringList files = LocalFiles(drop->mimeData());
      if (!files.isEmpty()) {
        drop->acceptProposedAction();
        Guarded([files] { OpenMeasurement(files); })();
      }
      return true;
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

void OpenMeasurement(const QStringList& files) {
  if (!Window()) {
    if (!Maker()) Maker() = LoadMaker();
    Window() = Maker()(Form1, ApplicationTitle());
  }
  QMetaObject::invokeMethod(Window(), "OpenFiles", Q_ARG(QStringList, files));
}

QStringList ChooseMeasurementFiles(QWidget* parent) {
  return QFileDialog::getOpenFileNames(
      parent, QObject::tr("Open Measurement"), QString(),
      QObject::tr("Touchstone files (*.s*p *.S*P);;All files (*)"));
}

void ShowFirstWindow(const QStringList& files) {
  bool opened = false;
  if (!files.isEmpty()) {
    Guarded([&] {
      OpenMeasurement(files);
      opened = true;
    })();
  }
  if (!opened) Form1->show();
}

void SetMeasurementMaker(MeasurementMaker maker) {
  Maker() = maker;
}

void OpenDroppedFilesAsMeasurements(QWidget* window) {
  window->setAcceptDrops(true);
  window->installEventFilter(new DropFilter(window));
}

void DeleteMeasurementWindow() {
  delete Window().data();
}

}  // namespace koberlin
