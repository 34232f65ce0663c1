#pragma once

#include "services/records/GroupContext.h"
#include "views/ImageLoadView.h"

class GroupImage;

// The photo upload bound to one group: the same form and checks, the group's
// id added to the save, and one panel for the checks and the answer. The
// screen data is the group's context.
class GroupImageLoadView : public ImageLoadView
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The screen stack makes the screens")

public:
    explicit GroupImageLoadView(QObject *parent = nullptr);

    Q_INVOKABLE void back() override;

protected:
    std::shared_ptr<AsyncToken> sendPicture(const QString &email, const QString &password, const QString &thumbnail,
                                            const QString &picture, int height, int width) override;
    Alert &answerPanel() override { return *alert2(); }

private:
    GroupContextPtr context() const { return dataAs<GroupContext>(); }

    GroupImage *m_groupImage;
};
