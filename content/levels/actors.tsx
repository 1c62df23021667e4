<?xml version="1.0" encoding="UTF-8"?>
<!-- Written by tiled-art: every actor as the game draws it, painted at twice the map's scale.
     Each tile's type and properties are the object's when it is placed from here. -->
<tileset version="1.8" tiledversion="1.8.2" name="actors" tilewidth="128" tileheight="176" tilecount="11" columns="0" objectalignment="bottom">
 <tileoffset x="0" y="10"/>
 <grid orientation="orthogonal" width="1" height="1"/>
 <tile id="0" type="Player">
  <image width="68" height="152" source="actors/hero.png"/>
 </tile>
 <tile id="1" type="Enemy">
  <properties>
   <property name="enemy" propertytype="EnemyKind" value="Lich"/>
  </properties>
  <image width="100" height="160" source="actors/lich.png"/>
 </tile>
 <tile id="2" type="Enemy">
  <properties>
   <property name="enemy" propertytype="EnemyKind" value="MightyGorgon"/>
  </properties>
  <image width="80" height="176" source="actors/mightygorgon.png"/>
 </tile>
 <tile id="3" type="Enemy">
  <properties>
   <property name="enemy" propertytype="EnemyKind" value="Sprite"/>
  </properties>
  <image width="128" height="136" source="actors/sprite.png"/>
 </tile>
 <tile id="4" type="Princess">
  <image width="80" height="160" source="actors/princess.png"/>
 </tile>
 <tile id="5" type="Food">
  <image width="76" height="104" source="actors/food.png"/>
 </tile>
 <tile id="6" type="Sword">
  <image width="76" height="104" source="actors/sword.png"/>
 </tile>
 <tile id="7" type="Key">
  <image width="76" height="102" source="actors/key.png"/>
 </tile>
 <tile id="8" type="PadLock">
  <image width="80" height="92" source="actors/padlock.png"/>
 </tile>
 <tile id="9" type="Spikes">
  <image width="76" height="98" source="actors/spikes.png"/>
 </tile>
 <tile id="10" type="Trap">
  <image width="80" height="84" source="actors/trap.png"/>
 </tile>
</tileset>
