// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <QMimeData>

void CopyToClipboard(const Block &block)
{
    auto *data = new QMimeData;
    data->setText(QString::fromStdString(BlockText(block)));
    const std::string decimalSeparator = QString(QLocale().decimalPoint()).toStdString(); // a QChar in Qt 5
    data->setHtml(QString::fromStdString(BlockHtml(block, decimalSeparator)));
    data->setData(QStringLiteral("text/rtf"), QByteArray::fromStdString(BlockRtf(block)));
    QGuiApplication::clipboard()->setMimeData(data);
}

QString TextToPaste()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText())
        return {};
    return data->text().left(qsizetype(MaxPastedTextBytes) + 1);
}

bool ClipboardOffersText()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText() && !data->text().isEmpty();
}
