// The baseline of the startup benchmark: a plain Qt window holding 150 labels.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Baseline"));
    window.resize(746, 550);
    for (int i = 0; i < 150; ++i) {
        auto* label = new QLabel(QStringLiteral("Label %1").arg(i), &window);
        label->move((i % 10) * 70, (i / 10) * 30);
    }
    window.show();
    return app.exec();
}
