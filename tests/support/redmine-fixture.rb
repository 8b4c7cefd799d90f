# The tracker data the issue-tracker tests expect, created once in a fresh Redmine database by
# `bin/rails runner`. Identifiers are forced so they match the ones the station sends.
# No mail and no background threads: they would write to the database while this script does.
ActionMailer::Base.perform_deliveries = false
ActiveJob::Base.queue_adapter = :inline
Setting.rest_api_enabled = '1'
Setting.default_language = 'pt-BR'

def forcar(classe, id, atributos)
  registro = classe.new(atributos)
  registro.id = id
  registro.save!
  registro
end

nova = IssueStatus.find(1)
# The default trackers would take the names these need.
Tracker.where(id: [1, 2, 3]).destroy_all
forcar(IssueStatus, 7, name: 'Pendente', is_closed: false)
forcar(IssueStatus, 8, name: 'Pausada', is_closed: false)

suporte = forcar(Tracker, 15, name: 'Suporte', default_status: nova)
backlog = forcar(Tracker, 8, name: 'Backlog', default_status: nova)
ticket = forcar(Tracker, 40, name: 'Ticket', default_status: nova)

campos = { 4 => 'Chave', 5 => 'Usuário', 6 => 'Email', 7 => 'Sistema' }.map do |id, nome|
  forcar(IssueCustomField, id, name: nome, field_format: 'string', is_for_all: true, visible: true,
                               is_filter: true, trackers: [ticket])
end

atendimento = forcar(Project, 82, name: 'Atendimento', identifier: 'atendimento',
                                  tracker_ids: [suporte.id, backlog.id])
suporte_vek = forcar(Project, 83, name: 'Suporte Vek', identifier: 'suporte-vek',
                                  tracker_ids: [suporte.id, backlog.id])
suporte_vek.set_parent!(atendimento)
tickets = forcar(Project, 124, name: 'Tickets Clientes', identifier: 'tickets-clientes', tracker_ids: [ticket.id],
                               issue_custom_field_ids: campos.map(&:id))

papel = Role.create!(name: 'Equipe', assignable: true, issues_visibility: 'all',
                     permissions: Redmine::AccessControl.permissions.map(&:name))

# Every status change allowed on the new trackers, for every role.
situacoes = IssueStatus.pluck(:id)
[suporte, backlog, ticket].each do |tipo|
  Role.givable.each do |r|
    situacoes.product(situacoes).reject { |de, para| de == para }.each do |de, para|
      WorkflowTransition.create!(tracker_id: tipo.id, role_id: r.id, old_status_id: de, new_status_id: para)
    end
  end
end

def usuario(id, login, nome, sobrenome, chave, admin: false, mail: "#{login}@fabricante.test")
  u = User.new(firstname: nome, lastname: sobrenome, mail: mail, language: 'pt-BR')
  u.login = login
  u.admin = admin
  u.password = 'senha-de-teste'
  u.id = id
  u.save!
  Token.create!(user: u, action: 'api').update_column(:value, chave)
  u
end

analista = usuario(5, 'analista', 'Ana', 'Lista', 'a5' * 20)
coordenador = usuario(17, 'coordenador', 'Caio', 'Coordenador', 'c17' + 'c' * 37)
externo = usuario(21, 'externo', 'Ester', 'Externa', 'e21' + 'e' * 37)
sistema = usuario(9, 'sistema', 'Sistema', 'Vek', '7b3a9e0f51c2d84a6f0e29b7c5d13a8e4f6b2c90', admin: true)
cliente = usuario(30, 'cliente@empresa.test', 'Clara', 'Cliente', 'd30' + 'd' * 37, mail: 'cliente@empresa.test')

[analista, coordenador, externo].each { |u| Member.create!(project: suporte_vek, user: u, roles: [papel]) }
Member.create!(project: atendimento, user: analista, roles: [papel])
[sistema, cliente].each { |u| Member.create!(project: tickets, user: u, roles: [papel]) }
puts User.find_by_login('admin').api_key
