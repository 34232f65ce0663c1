#pragma once

#include "services/records/GroupContext.h"
#include "views/ImageDetailView.h"

class GroupImage;

// One picture of a group: the gallery's detail over the group's picture
// service. The screen data is the group's context, read for SELECTIMAGE and
// the role; the uploader and the group's administrators may delete.
class GroupImageDetailView : public ImageDetailView
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The screen stack makes the screens")

public:
    explicit GroupImageDetailView(QObject *parent = nullptr);

protected:
    std::shared_ptr<AsyncToken> fetchDetail(const AmfValue &id, const QString &email, const QString &password) override;
    std::shared_ptr<AsyncToken> deletePicture(const QString &email, const QString &password,
                                              const AmfValue &id) override;
    AmfValue pictureId() const override;
    // Fetched with whatever account is stored, empty texts included.
    bool needsAccount() const override { return false; }
    bool mayDelete(const ImageRecord &detail) const override;
    void openFull() override;
    void openUpload() override;
    void openList() override;

private:
    GroupContextPtr context() const { return dataAs<GroupContext>(); }

    GroupImage *m_groupImage;
};
