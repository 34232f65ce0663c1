#pragma once

#include "services/records/GroupContext.h"
#include "views/ImageView.h"

class GroupImage;

// The pictures of one group: the gallery over the group's picture service.
// The screen data is the group's context; a tapped row's id goes on it as
// SELECTIMAGE and the detail gets the context itself.
class GroupImageView : public ImageView
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The screen stack makes the screens")

public:
    explicit GroupImageView(QObject *parent = nullptr);

    QString title() const override { return m_title; }
    Q_INVOKABLE void backButton() override;

protected:
    std::shared_ptr<AsyncToken> fetchAll() override;
    std::shared_ptr<AsyncToken> fetchSearch(const QString &text) override;
    void openDetail(const ServerRecordPtr &row) override;
    void openUpload() override;

private:
    GroupContextPtr context() const { return dataAs<GroupContext>(); }

    QString m_title;
    GroupImage *m_groupImage;
};
