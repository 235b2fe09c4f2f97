#include "shell/Desktop.h"

#include <QApplication>
#include <QLabel>

namespace salvora::gui {

int runDesktop(int& argc, char** argv, const std::filesystem::path&) {
    QApplication app(argc, argv);
    QLabel stand("Salvora");
    stand.show();
    return app.exec();
}

} // namespace salvora::gui
