/*
 * Binds the bottom box and its node for landing tests, and lower-cases the refused surface names
 * because the gravity controller searches for them in owner names it has already lower-cased.
 */
#include "play/physics/gravity/gravity_bottom_data.h"

#include "framework/ext/value/unicode_text.h"
#include "platform/data/fields.h"
#include "platform/physics/box_collider_2d.h"

void GravityBottomData::Describe(platform::Fields& f) { f.Field("m_ignoreSurfaceType", m_ignoreSurfaceType); }

void GravityBottomData::InitGravityBottomData(platform::BoxCollider2D* bottomBox2D) {
    m_box2D = bottomBox2D;
    m_trans = bottomBox2D ? bottomBox2D->node() : nullptr;
    std::vector<std::string> lowered;
    for (const std::string& s : m_ignoreSurfaceType) lowered.push_back(UnicodeText::ToLowerAscii(s));
    m_ignoreSurfaceType = std::move(lowered);
}
