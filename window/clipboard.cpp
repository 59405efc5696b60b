// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

void CopyToClipboard(const Block &block)
{
    auto *data = new QMimeData;
    data->setText(QString::fromStdString(BlockText(block)));
    data->setHtml(QString::fromStdString(BlockHtml(block)));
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
