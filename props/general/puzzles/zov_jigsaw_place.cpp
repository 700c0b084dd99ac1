/*
 * Tells whether a slot holds the piece of its number. The collider part is looked up at init and
 * the piece at game start, among the node's children; after that the slot knows only what SetPiece
 * tells it.
 */
#include "props/general/puzzles/zov_jigsaw_place.h"

#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"
#include "props/general/puzzles/zov_jigsaw_piece.h"

QLLBY_REGISTER_COMPONENT(ZovJigsawPlace);

void ZovJigsawPlace::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_correctID);
}

void ZovJigsawPlace::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_unmoveColliderPart = node()->GetComponent<ZovUnmoveColliderPart>();
}

void ZovJigsawPlace::OnStartGame() {
    ZovComponentActive::OnStartGame();
    m_attachedPiece = node()->GetComponentInChildren<ZovJigsawPiece>(true);
}

bool ZovJigsawPlace::CheckTrue() const {
    const ZovJigsawPiece* piece = m_attachedPiece.Get();
    // An empty slot is not right even when m_correctID is 0, which is also a piece's default
    // number.
    return piece && piece->m_jigsawID == m_correctID;
}

void ZovJigsawPlace::SetPiece(ZovJigsawPiece* piece) { m_attachedPiece = piece; }

ZovJigsawPiece* ZovJigsawPlace::Piece() const { return m_attachedPiece.Get(); }
