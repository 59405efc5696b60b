#include "Unit1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.rectarrays.RectArrays"));
    TForm1 Form1;
    QApplication::setWindowIcon(Form1.windowIcon()); // for the message box too
    Form1.show();
    return application.exec();
}
