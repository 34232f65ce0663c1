#pragma once

#include "views/ImageFullView.h"

// A group picture alone under its description, both from the group's context.
class GroupImageFullView : public ImageFullView
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The screen stack makes the screens")

public:
    using ImageFullView::ImageFullView;

    Q_INVOKABLE void backButton() override;
};
