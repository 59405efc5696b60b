#include "formdriver.h"

#include <QTest>

class TestEditing : public QObject, private FormDriver {
    Q_OBJECT

private slots:
    void init() { QVERIFY(OpenForm()); }
    void cleanup() { form.reset(); }
};

QTEST_MAIN(TestEditing)
#include "tst_editing.moc"
