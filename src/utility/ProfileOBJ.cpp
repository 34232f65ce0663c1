/*
 * Keeps the account in memory and moves it to and from its stored document. setProfile changes
 * memory only and stays silent for an unchanged account; setAccount also saves, changed or not.
 */
#include "utility/ProfileOBJ.h"

ProfileOBJ::ProfileOBJ() = default;

void ProfileOBJ::setProfile(const QString &email, const QString &password)
{
    if (m_profile.isSameAccount(email, password))
        return;
    m_profile.setEmail(email);
    m_profile.setPassword(password);
    emit profileChanged();
}

void ProfileOBJ::setAccount(const QString &email, const QString &password)
{
    setProfile(email, password);
    save();
}

void ProfileOBJ::createXML()
{
    pugi::xml_document doc;
    pugi::xml_node profile = doc.append_child("root").append_child("profile");
    appendText(profile, "email", m_profile.email());
    appendText(profile, "password", m_profile.password());
    setXml(doc);
}

void ProfileOBJ::save()
{
    createXML();
    saveXML(documentName);
}

void ProfileOBJ::load()
{
    loadStored(documentName, {"profile"});
    // The elements are applied in turn, so several differing ones emit profileChanged more than
    // once before the last takes hold.
    for (const pugi::xml_node &node : myXML.document_element().children("profile"))
        setProfile(childText(node, "email"), childText(node, "password"));
}
